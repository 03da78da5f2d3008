#pragma once
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarController;
class InitMobileInputs;
class UiGraphic;

/// One on-screen touch button of player 1's car: held by the mouse or a finger, it holds
/// the actions its flags name (several flags drive each of them).
class MobileButtons : public Component {
public:
    Ref<InitMobileInputs> grpInputs;
    /// Taken from grpInputs at the press when empty.
    Ref<CarController> carController;
    bool btn_Left = false;
    bool btn_Right = false;
    bool btn_Accelerate = false;
    bool btn_Break = false;
    bool btn_Respawn = false;
    /// Tinted `heldColor` while pressed, `idleColor` otherwise (optional).
    Ref<UiGraphic> graphic;
    Vec4 idleColor{0, 0, 0, 0.45f};
    Vec4 heldColor{0.96f, 0.76f, 0.2f, 0.8f};

    /// Listens to pointer down and up on this object's event trigger (added when missing).
    void onStart() override;
    void pointerDown();
    /// Also what a hidden button does: its real release would never reach it.
    void pointerUp();

private:
    CarController* car();
};
