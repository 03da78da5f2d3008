#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarController;
class GameObject;

/// On "Canvas_MobileButtons": the car the touch buttons drive (always player 1's).
class InitMobileInputs : public Component {
public:
    Ref<CarController> carController;

    /// Points the touch buttons at `car`'s car controller.
    void F_InitMobileButtons(GameObject& car);
};
