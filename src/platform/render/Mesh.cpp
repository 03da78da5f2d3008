/*
 * Gives each mesh an id, derives its bounds and appends geometry. The append methods leave bounds
 * and revision alone, so a batch of edits needs one call to changed at its end.
 */
#include "platform/render/Mesh.hpp"
#include <atomic>

Mesh::Mesh() {
    // The atomic counter keeps ids distinct even when meshes are created on several threads.
    static std::atomic<std::uint64_t> next{1};
    id_ = next++;
}

void Mesh::changed() {
    ++revision_;
    if (vertices.empty()) {
        min_ = max_ = Vec3{0};
        radius_ = 0;
        return;
    }
    min_ = max_ = vertices.front();
    for (const Vec3& v : vertices) {
        min_ = glm::min(min_, v);
        max_ = glm::max(max_, v);
    }
    Vec3 c = (min_ + max_) * 0.5f;
    radius_ = 0;
    for (const Vec3& v : vertices) radius_ = std::max(radius_, glm::length(v - c));
}

void Mesh::triangle(unsigned a, unsigned b, unsigned c) {
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::quad(unsigned a, unsigned b, unsigned c, unsigned d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

unsigned Mesh::vertex(const Vec3& p, const Vec2& uv, const Vec4& color) {
    vertices.push_back(p);
    uvs.push_back(uv);
    colors.push_back(color);
    return static_cast<unsigned>(vertices.size() - 1);
}
