/*
 * Finds the toggles that name this group and switches them off together or in favour of one.
 * Membership is not stored: each query scans the scene, so a changed group reference counts at
 * once.
 */
#include "platform/ui/widgets/ToggleGroup.hpp"
#include <algorithm>
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/widgets/Toggle.hpp"

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : gameObject().scene().findAll<Toggle>())
        if (t->enabled && t->group.get() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::anyTogglesOn() const {
    const std::vector<Toggle*> all = toggles();
    return std::any_of(all.begin(), all.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::setAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop because the last lit toggle would otherwise refuse to go off. Listeners
    // called meanwhile see it as true.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->setIsOn(false);
    allowSwitchOff = allowed;
}

// Expects `on` to report on already, since the others check for that before going off.
void ToggleGroup::notifyToggleOn(Toggle& on) {
    for (Toggle* t : toggles())
        if (t != &on && t->isOn()) t->setIsOn(false);
}
