/*
 * Holds an on/off state and settles it with an optional exclusive group. Clicks, submits and both
 * setters go through apply(), which may refuse the change; its result decides whether listeners
 * are called.
 */
#include "platform/ui/widgets/Toggle.hpp"
#include "platform/ui/widgets/ToggleGroup.hpp"

bool Toggle::apply(bool on) {
    ToggleGroup* g = group.get();
    // An active group without allowSwitchOff refuses to turn off its last lit member.
    if (!on && isOn_ && g && g->isActiveAndEnabled() && !g->allowSwitchOff) {
        bool otherOn = false;
        for (Toggle* t : g->toggles()) otherOn = otherOn || (t != this && t->isOn());
        if (!otherOn) return false;
    }
    if (on == isOn_) return false;
    // Must be set before the group is told: the others may switch off only because they find this
    // toggle already on.
    isOn_ = on;
    showGraphic();
    if (on && g && g->isActiveAndEnabled()) g->notifyToggleOn(*this);
    return true;
}

void Toggle::setIsOn(bool on) {
    if (apply(on)) onValueChanged.invoke(isOn_);
}

// Silences this toggle's own event only; group members switched off as a result still notify their
// listeners.
void Toggle::setIsOnWithoutNotify(bool on) { apply(on); }

void Toggle::flip() {
    if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

void Toggle::onLateFrame() {
    showGraphic();
    Selectable::onLateFrame();
}

void Toggle::showGraphic() {
    if (UiGraphic* g = graphic.get()) g->enabled = isOn_;
}
