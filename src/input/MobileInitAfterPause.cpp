/*
 * Hides the touch canvas for a pause and shows it again afterwards, if it was active at the start.
 */
#include "input/MobileInitAfterPause.hpp"
#include "input/MobileButtons.hpp"
#include "platform/scene/GameObject.hpp"

void MobileInitAfterPause::onStart() { b_MobileInputActivated = MobileInputCanvas && MobileInputCanvas->activeSelf(); }

void MobileInitAfterPause::ActivateMobileInput() {
    if (b_MobileInputActivated && MobileInputCanvas) MobileInputCanvas->setActive(true);
}

void MobileInitAfterPause::DeactivateMobileInput() {
    if (!MobileInputCanvas || !MobileInputCanvas->activeSelf()) return;
    // Released before the canvas hides, so no action stays held on the car through the pause.
    for (MobileButtons* b : MobileInputCanvas->getAllInChildren<MobileButtons>()) b->pointerUp();
    MobileInputCanvas->setActive(false);
}
