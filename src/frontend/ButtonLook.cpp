/*
 * Recolours the label each late frame from the button's current state, then copies that colour to
 * the icon, so both stay alike.
 */
#include "frontend/ButtonLook.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Selectable.hpp"
#include "platform/ui/widgets/Text.hpp"

void ButtonLook::onLateFrame() {
    if (!button || !label) return;
    const Selectable::State s = button->currentState();
    const bool lit = s == Selectable::State::Selected || s == Selectable::State::Pressed;
    label->color = lit ? focusedText : normalText;
    if (icon) icon->color = label->color;
}
