/*
 * Computes the angle afresh from the game clock each frame, so no error builds up; a full swing
 * takes 2π, about 6.28, seconds.
 */
#include "party/course/Pendulum.hpp"
#include <cmath>
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Transform.hpp"

void Pendulum::onCreate() {
    if (randomStart) random = Random::value();
}

void Pendulum::onFrame() {
    const float angle = limit * static_cast<float>(std::sin(Time::now() + random * speed));
    transform().setLocalEulerAngles({0, 0, angle});
}
