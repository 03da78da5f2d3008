#include "frontend/HoverFocus.hpp"
#include "platform/ui/widgets/Selectable.hpp"

void HoverFocus::onPointerEnter(const PointerEventData&) {
    // Widgets the keys never reach (navigation off) leave the focus on the page's actions.
    if (widget && widget->isInteractable() && widget->navigation.mode != Navigation::Mode::None) widget->select();
}
