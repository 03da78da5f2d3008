#include "ai/FinishedDriver.hpp"
#include <algorithm>
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "vehicle/CarController.hpp"

float FinishedDriver::edgeOffset(float roadWidth) const { return std::max(0.0f, roadWidth * 0.5f - settings.edgeClearance); }

bool FinishedDriver::step(CarAI& ai, CarController& car) {
    CarPathFollow* follow = car.gameObject().get<CarPathFollow>();
    WaypointCircuit* route = follow ? follow->Track.get() : nullptr;
    GameObject* target = ai.Target.get();
    if (!route || route->roadWidth <= 0 || !target) return false;
    if (side_ == 0) {
        // The side it already leans to: the way off the line that crosses it least.
        const WaypointCircuit::RoutePoint& at = follow->progressPoint;
        const Vec3 right = Math::cross(Math::Up, at.direction);
        side_ = Math::dot(car.transform().position() - at.position, right) >= 0 ? 1 : -1;
        wantedSpeed_ = std::max(car._localVelovity(), settings.crawlSpeed);
        ai.StopCo();
    }
    wantedSpeed_ = Math::approach(wantedSpeed_, settings.crawlSpeed, settings.easeOff * Time::step());
    target->transform.localPosition = Vec3{static_cast<float>(side_) * edgeOffset(route->roadWidth), 0, 0};
    // Nothing to avoid on the way to the edge but the edge itself, which is where it goes.
    ai.Obstacles = "Null";
    ai.TurnLeftAndRight();
    car.b_DriveAfterFinish = true;
    car.b_btn_Acce = car._localVelovity() < wantedSpeed_;
    car.b_btn_Break = false;
    return true;
}
