/*
 * Tracks a car's progress by letting a point on the route chase it. Start looks up the target,
 * route and lap counter by scene name. Each frame then poses the target ahead of the point,
 * advances the point if the car has passed it, and checks for a wrap last.
 */
#include "ai/CarPathFollow.hpp"
#include <cmath>
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

std::string CarPathFollow::targetName(int playerNumber) { return "P" + std::to_string(playerNumber) + "_Target"; }

void CarPathFollow::findTarget() {
    CarController* car = gameObject().get<CarController>();
    if (!car) return;
    tmpObj = gameObject().scene().find(targetName(car->playerNumber));
    if (tmpObj) target = tmpObj.get();
}

void CarPathFollow::onStart() {
    Scene& scene = gameObject().scene();
    findTarget();
    tmpObj = scene.find("Track_Path");
    if (tmpObj) Track = tmpObj->get<WaypointCircuit>();
    if (Track && Track->waypointCount() > 0) pathExist = true;
    // On a length of 50, a car 3 behind the line starts at 47 on lap 0.
    if (WaypointCircuit* track = Track.get(); track && behindLine_ > 0 && behindLine_ < track->Length) {
        iLapCounter = 0;
        progressDistance = track->Length - behindLine_;
    }
    tmpObj = scene.find("StartLine_lapCounter");
    if (tmpObj) sLapCounter = tmpObj->get<LapCounter>();
    carPathFollow = this;
}

void CarPathFollow::onFrame() {
    WaypointCircuit* track = Track.get();
    if (!track) return;
    // A route without a cache (fewer than two waypoints) counts as no route.
    if (track->distances.empty()) return;
    GameObject* t = target.get();
    if (t && pathExist) {
        progressPoint = track->GetRoutePoint(progressDistance);
        t->transform.setPositionAndRotation(track->GetRoutePoint(progressDistance + kTargetAhead).position,
                                            Math::lookRotation(progressPoint.direction, Math::Up));
        progressDelta = progressPoint.position - transform().position();
        // A negative dot product means the car is past the point, which then closes half the gap:
        // 0.4 adds 0.2. It isn't pulled back when the car falls behind.
        if (Math::dot(progressDelta, progressPoint.direction) < 0)
            progressDistance += Math::magnitude(progressDelta) * 0.5f;
    }
    if (track->Length > 0 && progressDistance / track->Length > 1) {
        iLapCounter += 1;
        if (LapCounter* lc = sLapCounter.get()) lc->displayLap(this);
        // Keeps the excess: 50.3 on a length of 50 becomes 0.3.
        progressDistance = std::fmod(progressDistance, track->Length);
    }
}
