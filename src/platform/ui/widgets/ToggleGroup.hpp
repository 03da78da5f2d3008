#pragma once
#include <vector>
#include "platform/scene/Component.hpp"

class Toggle;

/// Makes the active toggles that name it exclusive: switching one on switches the
/// others off. Without `allowSwitchOff` the one that is on cannot be switched off.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    /// The active toggles in the scene whose group is this one.
    std::vector<Toggle*> toggles() const;
    bool anyTogglesOn() const;
    /// Switches every member off (listeners hear it), whatever allowSwitchOff says.
    void setAllTogglesOff();
    /// Called by a member that was just switched on.
    void notifyToggleOn(Toggle& on);
};
