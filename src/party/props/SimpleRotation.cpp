/*
 * Spins its own object every frame and, once populatebool is set, swings another.
 */
#include "party/props/SimpleRotation.hpp"
#include <cmath>
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"

void SimpleRotation::onFrame() {
    transform().rotate(dir * (Time::frame() * static_cast<float>(speed)), Space::World);
    if (!populatebool || !populatetransform) return;
    // The sine keeps the swing within 150 degrees either side of zero.
    const float a = 150.0f * static_cast<float>(std::sin(Time::now()));
    populatetransform->transform.setRotation(Math::angleAxis(right ? a : -a, Math::Right));
}
