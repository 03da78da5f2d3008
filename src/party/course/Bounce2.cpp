/*
 * Gives a car one push and one twist per collision, both along this object's own axes, so the
 * contact normal plays no part.
 */
#include "party/course/Bounce2.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"

void Bounce2::onCollisionBegin(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Car")) return;
    Rigidbody* body = collision.rigidbody ? collision.rigidbody : collision.gameObject->getInParent<Rigidbody>();
    if (!body) return;
    body->addForce(transform().right() * -force);
    body->addTorque(transform().up() * force);
}
