/*
 * Derives the limb angles from the body's velocity: horizontal speed drives the stride, while
 * vertical speed fades the leg swing and spreads the arms.
 */
#include "party/course/RunnerPose.hpp"
#include <cmath>
#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"

namespace {
void swing(const Ref<GameObject>& limb, float pitch, float roll) {
    if (limb) limb->transform.setLocalEulerAngles({pitch, 0, roll});
}
} // namespace

void RunnerPose::onFrame() {
    if (!body) return;
    const Vec3 v = body->velocity();
    const float run = std::sqrt(v.x * v.x + v.z * v.z);
    // The phase grows with distance covered, not time, so slower running means slower strides; at
    // 1.6 a full cycle takes about 3.9 units.
    phase += run * strideRate * Time::frame();
    const float amount = Math::clamp01(run / fullSpeed);
    const float s = std::sin(phase) * fullSwing * amount;
    // Rising or falling fast: arms out, legs still.
    const float spread = Math::clamp01(std::abs(v.y) / 4.0f) * 70.0f;
    // At a vertical speed of 2 the arms spread 35 degrees and the legs keep half their swing.
    swing(leftArm, s, -spread);
    swing(rightArm, -s, spread);
    swing(leftLeg, -s * (1 - spread / 70.0f), 0);
    swing(rightLeg, s * (1 - spread / 70.0f), 0);
}
