/*
 * Keeps the car's controller where linked MobileButtons fetch it on a press.
 */
#include "input/InitMobileInputs.hpp"
#include "platform/scene/GameObject.hpp"
#include "vehicle/CarController.hpp"

void InitMobileInputs::F_InitMobileButtons(GameObject& car) { carController = car.get<CarController>(); }
