#include "vehicle/SlowDownCar.hpp"
#include "platform/GameObject.hpp"
#include "platform/Rigidbody.hpp"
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
    const Transform& t = from->transform;
    RaycastHit hit;
    if (!Physics::raycast(t.position(), t.forward(), rayDistance, myLayer, &hit) || hit.normal.y > kGroundNormalY) return;
    if (hit.gameObject && hit.gameObject->getInParent<CarController>() == car) return;
    rb->setVelocity(rb->velocity() * (1 + force));
}
