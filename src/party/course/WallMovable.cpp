/*
 * Moves a wall up and down between posYDown and posYDown + height. onFrame moves it by speed until
 * it is at or past an end, then starts WaitToChange, which pauses and flips isDown, the direction
 * of travel. isWaiting stops a new pause from starting on each frame spent there.
 */
#include "party/course/WallMovable.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Transform.hpp"

namespace {
constexpr float kPause = 0.25f;
constexpr float kFirstHold = 1.5f, kFurtherHold = 1.25f;
bool coinFlip() { return Random::range(0, 2) == 0; }
} // namespace

void WallMovable::onCreate() {
    height = transform().localScale.y;
    const float y = transform().position().y;
    posYDown = isDown ? y : y - height;
}

void WallMovable::onFrame() {
    const Vec3 step = Math::Up * (speed * Time::frame());
    const float y = transform().position().y;
    if (isDown) {
        if (y >= posYDown + height) {
            if (!isWaiting) startRoutine("WaitToChange", WaitToChange(kPause));
        } else {
            transform().setPosition(transform().position() + step);
        }
        return;
    }
    // Only the way down is blocked, so a held wall stays at the top until Retry sets canChange
    // again.
    if (!canChange) return;
    if (y <= posYDown) {
        if (!isWaiting) startRoutine("WaitToChange", WaitToChange(kPause));
    } else {
        transform().setPosition(transform().position() - step);
    }
}

Routine WallMovable::WaitToChange(float time) {
    isWaiting = true;
    co_await seconds(time);
    isWaiting = false;
    // Read before the flip, since a hold may follow only a finished rise.
    const bool reachedTop = isDown;
    isDown = !isDown;
    if (isRandom && reachedTop && coinFlip()) startRoutine("Retry", Retry(kFirstHold));
}

Routine WallMovable::Retry(float time) {
    canChange = false;
    co_await seconds(time);
    // Each lost flip adds another hold: one loss gives 1.5 + 1.25 = 2.75 s.
    if (coinFlip())
        canChange = true;
    else
        startRoutine("Retry", Retry(kFurtherHold));
}
