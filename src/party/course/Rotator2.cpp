/*
 * Adds a small turn each frame, scaled by frame time; speed 3 gives 300 degrees per second.
 */
#include "party/course/Rotator2.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Transform.hpp"

void Rotator2::onFrame() {
    transform().localRotation = transform().localRotation * Math::angleAxis(speed * Time::frame() / 0.01f, Math::Forward);
}
