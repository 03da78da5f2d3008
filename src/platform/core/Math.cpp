/*
 * Builds, compares and blends rotations on top of GLM, and does the matching arithmetic on plain
 * angles in degrees. rotateTowards uses angle() to turn a limit in degrees into a slerp fraction,
 * and moveTowardsAngle relies on deltaAngle to go the short way round. Nothing is stored here:
 * smoothDamp keeps its speed in the caller's `velocity`.
 */
#include "platform/core/Math.hpp"

namespace Math {

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, normalized(axis));
}

Quat euler(const Vec3& d) {
    return angleAxis(d.y, Up) * angleAxis(d.x, Right) * angleAxis(d.z, Forward);
}

// fmod keeps the sign of its input, so -90 needs 360 added to give 270. A tiny negative input
// rounds to exactly 360 after that addition, and the last test turns it into 0.
static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 eulerAngles(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[column][row]
    // Rounding can push the element just past 1, where asin would return NaN.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: fold roll into yaw
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * Rad2Deg), wrap360(y * Rad2Deg), wrap360(z * Rad2Deg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = normalized(forward);
    if (glm::length(z) < 1e-6f) return Identity;
    Vec3 x = glm::cross(up, z);
    // When `up` is parallel to the view direction the cross product vanishes, so another axis
    // stands in: Up, or Right if the direction itself is nearly vertical.
    if (glm::length(x) < 1e-6f) x = glm::cross(std::fabs(z.y) < 0.9f ? Up : Right, z);
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter arc.
    return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, clamp01(t)));
}

float angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

Quat rotateTowards(const Quat& a, const Quat& b, float maxDegrees) {
    float total = angle(a, b);
    if (total < 1e-4f) return b;
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return slerp(a, b, std::min(1.0f, maxDegrees / total));
}

float angle(const Vec3& a, const Vec3& b) {
    float l = glm::length(a) * glm::length(b);
    if (l < 1e-12f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / l, -1.0f, 1.0f)) * Rad2Deg;
}

float signedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    float un = angle(a, b);
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -un : un;
}

// From 350 to 10 the difference is -340, which becomes 20. A half turn comes out as 180, not -180.
float deltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    // The result is not wrapped: from 350 to 10 with enough room it returns 370.
    if (std::fabs(d) <= maxDelta) return current + d;
    return current + sign(d) * maxDelta;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Padé approximation of exp(-omega dt): stable for any step.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring acts on limits its speed: maxSpeed 10 and smoothTime 0.5
    // give a pull over at most 5 units.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

} // namespace Math
