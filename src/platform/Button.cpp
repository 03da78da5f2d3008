/*
 * Passes a press on to the click listeners only while the button is active, enabled and
 * interactable.
 */
#include "platform/Button.hpp"

void Button::press() {
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}
