#pragma once
// Platform-internal: the ray-triangle test of the mesh ray structures, one for all, so that
// each answers a ray with the same bits.
#include <cmath>
#include "platform/core/Math.hpp"

namespace RayTriangle {
/// A corner and the two edges from it.
struct Triangle {
    Vec3 v0, e1, e2;
};

inline Triangle of(const Vec3& a, const Vec3& b, const Vec3& c) { return {a, b - a, c - a}; }

/// Barycentric slack, as Bullet's own triangle test allows: a ray along a shared edge must
/// not slip between the two neighbours through rounding.
constexpr float kEdgeSlack = 1e-4f;

/// Where origin + d * dir (dir of unit length) meets the triangle, either face, when
/// 0 <= d < best (Moller-Trumbore).
inline bool hit(const Triangle& tri, const Vec3& origin, const Vec3& dir, float best, float& d) {
    const Vec3 p = glm::cross(dir, tri.e2);
    const float det = glm::dot(tri.e1, p);
    if (std::abs(det) < 1e-12f) return false;
    const float invDet = 1 / det;
    const Vec3 s = origin - tri.v0;
    const float u = glm::dot(s, p) * invDet;
    if (u < -kEdgeSlack || u > 1 + kEdgeSlack) return false;
    const Vec3 q = glm::cross(s, tri.e1);
    const float v = glm::dot(dir, q) * invDet;
    if (v < -kEdgeSlack || u + v > 1 + kEdgeSlack) return false;
    const float t = glm::dot(tri.e2, q) * invDet;
    if (t < 0 || t >= best) return false;
    d = t;
    return true;
}

/// The triangle's unit normal on the side the ray comes from.
inline Vec3 normalFacing(const Triangle& tri, const Vec3& dir) {
    const Vec3 n = glm::normalize(glm::cross(tri.e1, tri.e2));
    return glm::dot(n, dir) > 0 ? -n : n;
}
} // namespace RayTriangle
