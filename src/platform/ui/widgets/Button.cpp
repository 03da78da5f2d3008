/*
 * Runs the onClick listeners only while the button can be used.
 */
#include "platform/ui/widgets/Button.hpp"

void Button::press() {
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}
