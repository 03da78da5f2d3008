/*
 * Builds a ray query index over triangle bounding boxes and finds the nearest triangle along a
 * ray. Both methods share the index and a triangle array kept in the index's order, so build has
 * to run again whenever the mesh data changes.
 */
#include "platform/physics/query/TriangleRayTree.hpp"

namespace {
constexpr std::uint32_t kLeafSize = 4;
} // namespace

void TriangleRayTree::build(const std::vector<float>& vertices, const std::vector<int>& indices) {
    const std::size_t n = indices.size() / 3;
    std::vector<RayTriangle::Triangle> source(n);
    std::vector<RayIndex::Box> boxes(n);
    auto vertex = [&](int i) { return Vec3{vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]}; };
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 a = vertex(indices[3 * i]), b = vertex(indices[3 * i + 1]), c = vertex(indices[3 * i + 2]);
        source[i] = RayTriangle::of(a, b, c);
        boxes[i] = {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
    }
    index_.build(boxes, kLeafSize);
    triangles_.clear();
    triangles_.reserve(n);
    // The raycast callback uses its index directly on triangles_, so they are stored in that
    // order: with order {2, 0, 1}, slot 0 holds source triangle 2.
    for (std::uint32_t k : index_.order()) triangles_.push_back(source[k]);
}

bool TriangleRayTree::raycast(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const {
    const RayTriangle::Triangle* hit = nullptr;
    float found = maxT;
    index_.raycast(origin, dir, maxT, [&](std::uint32_t i, float best) {
        // A miss returns the old limit and a hit the shorter distance.
        if (!RayTriangle::hit(triangles_[i], origin, dir, best, found)) return best;
        hit = &triangles_[i];
        return found;
    });
    if (!hit) return false;
    t = found;
    normal = RayTriangle::normalFacing(*hit, dir);
    return true;
}
