#pragma once
// Platform-internal: a bounding-volume tree over a static mesh's triangles, for rays only.
// Bullet's own mesh walk follows the whole ray even after a hit; this one visits the near
// child first and stops at the nearest hit, which is what the cars' many short suspension
// and sensor rays over the road need. Collisions still use Bullet's tree.
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/physics/query/RayIndex.hpp"
#include "platform/physics/query/RayTriangle.hpp"

class TriangleRayTree {
public:
    /// `vertices` holds three floats per vertex, `indices` three per triangle (all valid).
    void build(const std::vector<float>& vertices, const std::vector<int>& indices);
    /// Nearest hit of origin + t * dir (dir of unit length) for t in [0, maxT]. The normal
    /// faces the ray's origin, as both faces of a triangle count.
    bool raycast(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const;

private:
    RayIndex index_;
    std::vector<RayTriangle::Triangle> triangles_; ///< in the index's leaf order
};
