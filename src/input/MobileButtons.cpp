/*
 * Turns pointer presses on a touch button into held actions on the car. onStart() hooks both
 * pointer events, pointerDown() activates what the flags name and pointerUp() lets it go. Both
 * reach the car through car(), which looks it up late.
 */
#include "input/MobileButtons.hpp"
#include "input/InitMobileInputs.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/UiGraphic.hpp"
#include "platform/ui/events/EventTrigger.hpp"
#include "vehicle/CarController.hpp"

void MobileButtons::onStart() {
    EventTrigger* trigger = gameObject().get<EventTrigger>();
    if (!trigger) trigger = gameObject().add<EventTrigger>();
    // The listeners hold a ref and test it, so an event arriving after this component is gone does
    // nothing.
    Ref<MobileButtons> self = this;
    trigger->addListener(UiEventType::PointerDown, [self](const UiEventData&) { if (self) self->pointerDown(); });
    trigger->addListener(UiEventType::PointerUp, [self](const UiEventData&) { if (self) self->pointerUp(); });
}

CarController* MobileButtons::car() {
    if (!carController && grpInputs) carController = grpInputs->carController;
    return carController.get();
}

void MobileButtons::pointerDown() {
    if (graphic) graphic->color = heldColor;
    CarController* c = car();
    if (!c) return;
    // The flags are tested independently: with btn_Left and btn_Accelerate set, one press
    // activates both.
    if (btn_Left) c->Btn_LeftActivate();
    if (btn_Right) c->Btn_RightActivate();
    if (btn_Accelerate) c->Btn_AccelerationActivate();
    if (btn_Break) c->Btn_BreakActivate();
    if (btn_Respawn) c->Btn_Respawn();
}

void MobileButtons::pointerUp() {
    if (graphic) graphic->color = idleColor;
    CarController* c = car();
    if (!c) return;
    if (btn_Left) c->Btn_LeftDeactivate();
    if (btn_Right) c->Btn_RightDeactivate();
    if (btn_Accelerate) c->Btn_AccelerationDeactivate();
    if (btn_Break) c->Btn_BreakDeactivate();
}
