/*
 * Keeps cars and markers apart in two steps: onCreate turns off contacts between their layers, and
 * onFrame waits for the race setup, then clears bit 14 (value 16384) in each listed car's
 * myLayerMask.
 */
#include "party/HoleMarkers.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "race/Game_Manager.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// Layer of the car colliders (CarTemplates::kCarLayer, which game code below content cannot name).
constexpr int kCarLayer = 8;
} // namespace

void HoleMarkers::onCreate() {
    if (!Physics::getIgnoreLayerCollision(kLayer, kCarLayer)) Physics::ignoreLayerCollision(kLayer, kCarLayer, true);
}

void HoleMarkers::onFrame() {
    const Game_Manager* gm = Game_Manager::instance.get();
    if (!gm || !gm->b_initDone) return;
    for (const Ref<CarController>& car : gm->list_Cars)
        if (CarController* c = car.get()) c->myLayerMask &= ~(1 << kLayer);
    // One pass is enough, so the per-frame work ends here.
    enabled = false;
}
