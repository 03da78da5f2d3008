#pragma once
#include <string>
#include "platform/core/Object.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/scene/Component.hpp"

class EventSystem;
class GameObject;
class MobileInitAfterPause;

/// Lets pad players use their "Validate" and "Pause" bindings in menus and races:
/// the validate button clicks the focused widget, the pause button (or P) opens the
/// pause menu. Lives on "Check_GamepadInputs".
class CheckForInputs : public Component {
public:
    Ref<EventSystem> eventSystem;
    std::string inputValidateJoystick1, inputValidateJoystick2;
    std::string inputPauseJoystick1, inputPauseJoystick2;
    Ref<GameObject> obj_Result;        ///< race result panel (optional)
    Ref<GameObject> obj_SaveYourScore; ///< leaderboard name-entry panel (optional)
    /// The touch buttons, hidden while the pause menu is up (optional).
    Ref<MobileInitAfterPause> mobileInput;

    void onStart() override;
    void onFrame() override;

    /// Reloads the four binding copies from the store.
    void updateInputs();
    void F_OpenMenu();

    /// The first key, in enumeration order, that went down this frame and whose name is
    /// one of `names`; KeyCode::None otherwise.
    static KeyCode firstKeyDownNamed(std::initializer_list<const std::string*> names);

private:
    bool gamepadValidate(GameObject* focused, KeyCode validate);
    bool pauseAllowed() const;
};
