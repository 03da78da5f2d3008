/*
 * Turns the body by one physics step's share of the spin; the factor on the right makes it the
 * body's own axis.
 */
#include "party/props/Rotator.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"

void Rotator::onStart() {
    rb = gameObject().get<Rigidbody>();
    m_EulerAngleVelocity = {0, 0, rotfloat};
}

void Rotator::onStep() {
    if (!rb) return;
    rb->moveRotation(rb->rotation() * Math::euler(m_EulerAngleVelocity * Time::step()));
}
