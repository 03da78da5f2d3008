#include "vehicle/SlowDownCar.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// A face turned up more than this is the road rising ahead, not an obstacle.
constexpr float kGroundNormalY = 0.7f;
} // namespace

void SlowDownCar::onStart() {
    if (!refObj) refObj = &gameObject();
    if (!carControl) carControl = gameObject().getInParent<CarController>();
}

void SlowDownCar::onStep() {
    CarController* car = carControl.get();
    const GameObject* from = refObj.get();
    if (!car || !from || !car->b_CarMoveForward || car->b_Pause) return;
    Rigidbody* rb = car->rb.get();
    if (!rb || rb->isKinematic()) return;
    // Seeing the cars' layer means testing this car's own body on every cast: while no car
    // is ahead, other cars are looked for only every few steps.
    const int carLayers = myLayer & (1 << car->gameObject().layer);
    int layers = myLayer;
    if (carLayers && !carAhead_ && ++sinceCarCheck_ < kCarCheckSteps)
        layers &= ~carLayers;
    else
        sinceCarCheck_ = 0;
    const Transform& t = from->transform;
    RaycastHit hit;
    const bool seen = Physics::raycast(t.position(), t.forward(), rayDistance, layers, &hit) && hit.normal.y <= kGroundNormalY &&
                      !(hit.gameObject && hit.gameObject->getInParent<CarController>() == car);
    if (layers & carLayers) carAhead_ = seen && hit.collider && ((1 << hit.collider->gameObject().layer) & carLayers);
    if (seen) rb->setVelocity(rb->velocity() * (1 + force));
}
