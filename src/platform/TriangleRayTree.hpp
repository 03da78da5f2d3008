#pragma once
// Platform-internal: a bounding-volume tree over a static mesh's triangles, for rays only.
// Bullet's own mesh walk follows the whole ray even after a hit; this one visits the near
// child first and stops at the nearest hit, which is what the cars' many short suspension
// and sensor rays over the road need. Collisions still use Bullet's tree.
#include <cstdint>
#include <vector>
#include "platform/Math.hpp"

class TriangleRayTree {
public:
    /// `vertices` holds three floats per vertex, `indices` three per triangle (all valid).
    void build(const std::vector<float>& vertices, const std::vector<int>& indices);
    /// Nearest hit of origin + t * dir (dir of unit length) for t in [0, maxT]. The normal
    /// faces the ray's origin, as both faces of a triangle count.
    bool raycast(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const;

private:
    /// Depth-first layout: an inner node's left child follows it, `first` names the right one.
    struct Node {
        Vec3 lo;
        std::uint32_t first; ///< first triangle of a leaf, right child of an inner node
        Vec3 hi;
        std::uint32_t count; ///< triangles in a leaf, 0 for an inner node
    };
    struct Triangle {
        Vec3 v0, e1, e2;
    };
    std::uint32_t split(std::vector<std::uint32_t>& order, std::uint32_t begin, std::uint32_t end,
                        const std::vector<Vec3>& centroids, const std::vector<Triangle>& source);

    std::vector<Node> nodes_;
    std::vector<Triangle> triangles_;
};
