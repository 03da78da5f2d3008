#include "ai/CarAI.hpp"
#include "platform/GameObject.hpp"
#include "platform/Random.hpp"
#include "platform/Scene.hpp"
#include "vehicle/CarController.hpp"

void CarAI::onStart() {
    carController = gameObject().get<CarController>();
    if (carController)
        Target = gameObject().scene().find("P" + std::to_string(carController->playerNumber) + "_Target_Part2");
}

void CarAI::F_RandomCarValues() {
    if (!allowRandomValues) return;
    int r = Random::range(0, 101);
    float x = r <= successRate_BestTargetPos ? 0.0f : Random::range(TargetPosMin, TargetPosMax);
    if (Target) Target->transform.localPosition = Vec3{x, 0, 0};

    r = Random::range(0, 101);
    float speed = r <= successRate_BestOffsetSpeed ? 0.0f : Random::range(offsetSpeedMin, offsetSpeedMax);
    if (carController) carController->randomSpeedOffset = speed;

    r = Random::range(0, 101);
    offsetRandomEulerAngle =
        r <= successRate_BestOffsetRandomEulerAngle ? 0.0f : Random::range(offsetRandomEulerAngleMin, offsetRandomEulerAngleMax);
}
