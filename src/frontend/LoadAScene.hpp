#pragma once
#include "platform/scene/Component.hpp"

/// Scene-loading handlers for buttons: the new scene replaces the current one as soon as
/// it has loaded in the background.
class LoadAScene : public Component {
public:
    /// The scene with build index `value`.
    void LoadASceneWithThisNumber(int value);
    /// The scene that is active now, afresh.
    void ReloadAScene();

    Routine E_Load_LCD_With_Int(int value);
    Routine E_Load_LCD();
};
