/*
 * Moves at constant speed and turns round by comparing its position along the axis with its start.
 */
#include "party/course/MovableObs.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Transform.hpp"

void MovableObs::onCreate() {
    // Stored before the offset is applied, so staggered obstacles still turn at the unshifted
    // ends.
    startPos = transform().position();
    transform().setPosition(startPos + axis() * offset);
}

void MovableObs::onFrame() {
    const Vec3 a = axis();
    const float along = Math::dot(transform().position(), a);
    const float start = Math::dot(startPos, a);
    const Vec3 move = a * (Time::frame() * speed);
    if (isForward) {
        // The last move may overshoot the end slightly; the next frame only flips the direction.
        if (along < start + distance)
            transform().setPosition(transform().position() + move);
        else
            isForward = false;
    } else {
        if (along > start)
            transform().setPosition(transform().position() - move);
        else
            isForward = true;
    }
}
