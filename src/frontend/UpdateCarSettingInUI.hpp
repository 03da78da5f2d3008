#pragma once
#include "platform/scene/Component.hpp"

/// Bound to the button that leaves the input menu inside a race: a remapping made during
/// a pause takes effect at once.
class UpdateCarSettingInUI : public Component {
public:
    /// Every car (scene object tagged "Car" with a car component) reloads its bindings.
    void updateAllCarInputsWhenExitInputMenu();
};
