#include "platform/physics/query/TriangleRayTree.hpp"

namespace {
constexpr std::uint32_t kLeafSize = 4;

/// Barycentric slack, as Bullet's own triangle test allows: a ray along a shared edge must
/// not slip between the two neighbours through rounding.
constexpr float kEdgeSlack = 1e-4f;
} // namespace

void TriangleRayTree::build(const std::vector<float>& vertices, const std::vector<int>& indices) {
    const std::size_t n = indices.size() / 3;
    std::vector<Triangle> source(n);
    std::vector<RayIndex::Box> boxes(n);
    auto vertex = [&](int i) { return Vec3{vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]}; };
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 a = vertex(indices[3 * i]), b = vertex(indices[3 * i + 1]), c = vertex(indices[3 * i + 2]);
        source[i] = {a, b - a, c - a};
        boxes[i] = {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
    }
    index_.build(boxes, kLeafSize);
    triangles_.clear();
    triangles_.reserve(n);
    for (std::uint32_t k : index_.order()) triangles_.push_back(source[k]);
}

bool TriangleRayTree::raycast(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const {
    const Triangle* hit = nullptr;
    float found = maxT;
    index_.raycast(origin, dir, maxT, [&](std::uint32_t i, float best) {
        // Moller-Trumbore, both faces.
        const Triangle& tri = triangles_[i];
        const Vec3 p = glm::cross(dir, tri.e2);
        const float det = glm::dot(tri.e1, p);
        if (std::abs(det) < 1e-12f) return best;
        const float invDet = 1 / det;
        const Vec3 s = origin - tri.v0;
        const float u = glm::dot(s, p) * invDet;
        if (u < -kEdgeSlack || u > 1 + kEdgeSlack) return best;
        const Vec3 q = glm::cross(s, tri.e1);
        const float v = glm::dot(dir, q) * invDet;
        if (v < -kEdgeSlack || u + v > 1 + kEdgeSlack) return best;
        const float d = glm::dot(tri.e2, q) * invDet;
        if (d < 0 || d >= best) return best;
        hit = &tri;
        found = d;
        return d;
    });
    if (!hit) return false;
    t = found;
    normal = glm::normalize(glm::cross(hit->e1, hit->e2));
    if (glm::dot(normal, dir) > 0) normal = -normal;
    return true;
}
