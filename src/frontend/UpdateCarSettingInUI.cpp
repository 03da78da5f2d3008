/*
 * Runs UpdateCarInputs on the CarController of each object tagged "Car", passing over tagged
 * objects that carry no controller.
 */
#include "frontend/UpdateCarSettingInUI.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "vehicle/CarController.hpp"

void UpdateCarSettingInUI::updateAllCarInputsWhenExitInputMenu() {
    for (GameObject* car : gameObject().scene().findAllWithTag("Car"))
        if (CarController* controller = car->get<CarController>()) controller->UpdateCarInputs();
}
