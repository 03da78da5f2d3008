#pragma once
// Platform-internal: exact ray tests against the primitive shapes, in the shape's own frame
// (centred on the origin). Bullet answers rays on convex shapes with an iterative convex cast,
// which costs many times more; the cars' sensor rays meet car bodies made of these shapes.
#include "platform/core/Math.hpp"

namespace RayShapes {
/// Each finds the first point of origin + t * dir (dir of unit length) on the shape's surface
/// with 0 <= t < maxT; `normal` is the outward surface normal there. A ray that starts inside
/// the shape is the caller's to rule out.
bool box(const Vec3& origin, const Vec3& dir, const Vec3& halfExtents, float maxT, float& t, Vec3& normal);
bool sphere(const Vec3& origin, const Vec3& dir, float radius, float maxT, float& t, Vec3& normal);
/// A capsule along axis `axis` (0 x, 1 y, 2 z) whose straight part runs from -halfHeight to
/// +halfHeight, `radius` thick.
bool capsule(const Vec3& origin, const Vec3& dir, int axis, float radius, float halfHeight, float maxT, float& t,
             Vec3& normal);
} // namespace RayShapes
