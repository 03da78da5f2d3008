/*
 * Starts a countdown at the character's first touch: the platform changes colour and trembles
 * about its resting place until the time is up, then its object is destroyed.
 */
#include "party/course/FallPlat.hpp"
#include <cmath>
#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace {
const Vec4 kWarning{0.95f, 0.25f, 0.2f, 1};
constexpr float kShake = 0.04f;
} // namespace

void FallPlat::onCollisionBegin(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Player")) return;
    // One fall per platform, however many contacts touch it.
    if (falling_) return;
    falling_ = true;
    startRoutine("Fall", Fall(fallTime));
}

Routine FallPlat::Fall(float time) {
    auto* mesh = gameObject().getInChildren<MeshRenderer>();
    if (mesh) mesh->tweenColor(kWarning, time);
    // Each shake is an offset from this fixed point, so the shaking cannot add up to a drift.
    const Vec3 rest = transform().localPosition;
    const double end = Time::now() + time;
    while (Time::now() < end) {
        const float t = static_cast<float>(Time::now()) * 60.0f;
        // The two axes run at different rates, 60 and 78 radians per second, so the platform
        // jitters rather than circling.
        transform().localPosition = rest + Vec3{std::sin(t) * kShake, 0, std::cos(t * 1.3f) * kShake};
        co_await nextFrame();
    }
    gameObject().scene().destroy(&gameObject());
}
