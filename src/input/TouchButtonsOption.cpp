/*
 * Rewrites the caption from the setting every frame; Switch stores the opposite value and
 * refreshes at once, without waiting for the next frame.
 */
#include "input/TouchButtonsOption.hpp"
#include "input/TouchButtonsSetting.hpp"
#include "platform/ui/widgets/Text.hpp"

void TouchButtonsOption::onFrame() {
    if (caption) caption->text = captionFor(TouchButtonsSetting::enabled());
}

void TouchButtonsOption::Switch() {
    TouchButtonsSetting::set(!TouchButtonsSetting::enabled());
    onFrame();
}

std::string TouchButtonsOption::captionFor(bool on) { return on ? "Touch buttons: On" : "Touch buttons: Off"; }
