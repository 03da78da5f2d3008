#pragma once
// The math vocabulary of the game: GLM types under the game's names, plus the
// fixed rotation convention (left-handed, Y up, +Z forward, Euler Z then X then Y).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <algorithm>
#include <cmath>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Math {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;

inline const Vec3 Right{1, 0, 0}, Up{0, 1, 0}, Forward{0, 0, 1}, Zero{0, 0, 0}, One{1, 1, 1};
inline const Quat Identity{1, 0, 0, 0};

/// Rotation from Euler degrees: roll (z) first, then pitch (x), then yaw (y).
Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
/// Euler degrees of a rotation, each in [0, 360).
Vec3 eulerAngles(const Quat& q);
/// Rotation of `degrees` about `axis` (positive yaw about +Y turns +Z toward +X).
Quat angleAxis(float degrees, const Vec3& axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = Up);
/// Spherical interpolation, t clamped to 0..1.
Quat slerp(const Quat& a, const Quat& b, float t);
/// Rotation from a toward b by at most `maxDegrees`.
Quat rotateTowards(const Quat& a, const Quat& b, float maxDegrees);
/// Angle between two rotations in degrees.
float angle(const Quat& a, const Quat& b);
/// Unsigned angle between vectors in degrees.
float angle(const Vec3& a, const Vec3& b);
/// Signed angle from a to b about axis, degrees in (-180, 180].
float signedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);

/// Moves a toward b by at most d, never past b.
inline float approach(float a, float b, float d) {
    if (a < b) return std::min(a + d, b);
    return std::max(a - d, b);
}
/// The matrix that moves points by `offset`.
inline Mat4 translation(const Vec3& offset) { return glm::translate(Mat4(1), offset); }

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
/// a + (b - a) * s with s clamped to 0..1.
inline float lerp(float a, float b, float s) { return a + (b - a) * clamp01(s); }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float s) { return a + (b - a) * clamp01(s); }
inline float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
/// Shortest signed difference between two angles in degrees.
float deltaAngle(float current, float target);
float moveTowardsAngle(float current, float target, float maxDelta);
/// Critically damped spring from `current` toward `target`, reaching it in about
/// `smoothTime` seconds; `velocity` carries the spring's speed between calls. `maxSpeed`
/// caps that speed (infinity: no cap).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
inline float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
inline Vec3 normalized(const Vec3& v) {
    float l = glm::length(v);
    return l > 1e-5f ? v / l : Vec3{0};
}
inline float magnitude(const Vec3& v) { return glm::length(v); }
inline float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
/// Distance from `p` to the segment from `a` to `b` (to `a` when the two meet).
inline float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float s = std::clamp(glm::dot(p - a, d) / std::max(glm::dot(d, d), 1e-12f), 0.0f, 1.0f);
    return glm::length(p - (a + d * s));
}
inline float dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
/// Cross product in the left-handed frame: cross(Right, Up) = Forward.
inline Vec3 cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
inline Vec3 projectOnPlane(const Vec3& v, const Vec3& n) { return v - n * glm::dot(v, n) / std::max(glm::dot(n, n), 1e-12f); }
inline Vec3 moveTowards(const Vec3& a, const Vec3& b, float d) {
    Vec3 delta = b - a;
    float l = glm::length(delta);
    return (l <= d || l < 1e-9f) ? b : a + delta / l * d;
}
} // namespace Math
