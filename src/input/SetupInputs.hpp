#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "input/DefaultInputsValues.hpp"
#include "platform/core/Object.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/scene/Component.hpp"

class EventSystem;
class GameObject;
class Text;

/// The widgets of one player's column, one entry per row in action order; any may be empty.
struct _ListOfVisualizationObjects {
    std::vector<Ref<Text>> Names;         ///< action labels
    std::vector<Ref<GameObject>> Buttons; ///< rebind buttons ("Btn_<action>_J<player>")
    std::vector<Ref<GameObject>> Shadow;  ///< row decorations
    std::vector<Ref<Text>> InputNames;    ///< bound names (the buttons' "txt" labels)
    Ref<Text> Info;                       ///< the player's message line
};

/// The input remapping page: each player rebinds every action for the keyboard or a pad.
/// A focused row is activated (Return or a click; in pad mode also a pad button), shows
/// "press key", and the next suitable input becomes its binding, stored at once under the
/// "PP_" keys. Only input that starts during the wait answers it. While a row waits, menu
/// navigation is off and the page takes no pointer; both come back when the wait ends,
/// however it ends (answered, refused, cancelled, the player's pad unplugged, the page left).
class SetupInputs : public Component {
public:
    static constexpr const char* kRemapTag = "btnRemapInput";
    static constexpr const char* kNavigationTag = "btnNavigationInputMenu";
    static constexpr const char* kKeyboard = "Keyboard";
    static constexpr const char* kGamepad = "Gamepad";
    static constexpr const char* kDefaultsButton = "Btn_DefaultValue";
    static constexpr const char* kPressKey = "press key";
    static constexpr const char* kAlreadyUsed = "Key is already used";
    static constexpr const char* kNoPadButton = "Joystick button is not allowed";
    static constexpr const char* kNoMouse = "Mouse button is not allowed";
    static constexpr const char* kCanceled = "Input canceled";
    static constexpr const char* kNeedPadButton = "You need to use a Joystick button";
    static constexpr const char* kNeedOwnPad = "You need to use Joystick ";
    static constexpr const char* kPadUnplugged = "Gamepad disconnected";
    /// Rows shown in keyboard mode; Validate, Back and Pause are pad-only.
    static constexpr int kKeyboardRows = 6;
    static constexpr double kMessageSeconds = 2;

    bool b_Enabled = false;
    Ref<Text> m_Text; ///< label of the row that waits
    bool b_WaitForInputs = false;
    Ref<EventSystem> eventSystem;
    /// One entry per connected pad: its name, " : ", its 0-based index.
    std::vector<std::string> l_gamepadNames;
    std::string s_ControllerType = kKeyboard;
    std::string s_ControllerTypeP2 = kKeyboard;
    std::string s_currentButtonToModify; ///< name of the row button being rebound
    std::vector<_ListOfInputs> ListOfInputs; ///< entry 0 player 1, entry 1 player 2
    std::vector<_ListOfVisualizationObjects> ListOfVisualizationObjects;
    std::shared_ptr<const DefaultInputsValues> defaultInputsValues;

    SetupInputs();
    ~SetupInputs() override;

    /// The first showing. The page notices each later showing itself, since its
    /// routines stop whenever it is hidden.
    void onStart() override;
    void onFrame() override;

    /// The page is shown again: both columns in keyboard mode, bindings from the store.
    void InitWhenButtonInputsIsPressed();
    void EnableDisabled_SetupInput(bool on);
    /// The page is left: ends a wait, stops the messages and empties both message lines.
    void StopAllRoutines();
    /// The device switch by pointer: player index 0 needs one connected pad, 1 needs two.
    void ControllerType(int playerIndex);
    /// Writes the default bindings (the asset's, else the built-in table) and shows them.
    void DefaultInputsParameters();
    void InputsData();
    void InputsNoData();

    /// Makes the row of `label` (its button named in s_currentButtonToModify) wait for
    /// an answer from player `playerNumber` (1 or 2) on that player's device.
    void ChangeInput(Text* label, int playerNumber);
    void UpdateStoredKeyboardInputs(const std::string& binding);
    /// `gamepad`: 0-based index of the pad that answered.
    void UpdateStoredGamepadInputs(const std::string& binding, int gamepad);
    void LoadInputsValues();
    /// `p`: 0 or 1 for one player's column, 2 for both.
    void SwitchInputFromGamepadToDesktop(int p);
    void SwitchInputFromKeyboardToGamepad(int p);
    /// Shows `message` on `label` for two seconds; a newer message replaces it.
    void NewTextInfo(Text* label, const std::string& message);

    /// The first key in enumeration order that went down this frame; None otherwise.
    static KeyCode FindTheKeyCodeUpdate();
    /// "Btn_" + action + "_J" + player (1 or 2).
    static std::string rowButtonName(int player, int action);
    /// What a row shows for a binding: the name, or a dash when the action has none.
    static std::string shownName(const std::string& binding);

private:
    struct WaitScope;
    struct PadAnswer {
        std::string name;
        int pad; ///< 0-based
    };

    Routine New_Input_Keyboard(int player);
    Routine New_Input_Gamepad(int player);
    Routine IE_NewTextInfo(Ref<Text> label, std::string message);
    void pageShown();
    std::string& device(int player);
    bool padMode(int player);
    void toggleDevice(int playerIndex);
    void showColumn(int playerIndex, bool pad);
    void showColumns();
    void writeDeviceName(int playerIndex);
    /// The stored keyboard or pad binding of a row.
    std::string binding(int playerIndex, bool pad, int action) const;
    /// The row of a rebind button name: 0-based player and action, or false.
    static bool rowOf(const std::string& buttonName, int& playerIndex, int& action);
    Text* info(int playerIndex) const;
    void store(int player, bool pad, int action, const std::string& value);
    /// Refusal message for a keyboard answer, or nullptr to accept it.
    const char* keyboardRefusal(const std::string& key) const;
    /// A pad button that went down or an axis that just reached full deflection.
    bool padAnswer(PadAnswer& out);
    void rebuildGamepadNames();
    void tellMenuInputChecks();
    void endWait(std::uint64_t serial);

    std::shared_ptr<SetupInputs*> self_; ///< cleared when this goes, for the wait scopes
    std::uint64_t waitSerial_ = 0;
    std::uint64_t lastFrame_ = 0;        ///< frame of the last onFrame, to see the page shown again
    bool pointerBlockedWasOn_ = true;
    std::vector<bool> axisArmed_;        ///< per pad axis of pads 1 and 2: was below full this wait
    Ref<Text> messageLabel_;
};
