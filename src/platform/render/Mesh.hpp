#pragma once
#include <cstdint>
#include <vector>
#include "platform/core/Math.hpp"

/// Triangles in an object's local frame. Plain CPU arrays, so the same vertices and indices
/// can feed a MeshCollider. Front faces wind clockwise seen from outside (left-handed frame):
/// cross(b − a, c − a) points out of the surface. Shading is flat: no normals are stored.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;         ///< one per vertex, or empty
    std::vector<Vec4> colors;      ///< one per vertex (multiplies the material colour), or empty
    std::vector<unsigned> indices; ///< three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    /// Local axis-aligned box of the vertices (both corners zero when empty).
    Vec3 boundsMin() const { return min_; }
    Vec3 boundsMax() const { return max_; }
    /// Radius of the sphere around the bounds centre that holds every vertex.
    float boundingRadius() const { return radius_; }

    /// Unique for the life of the process, never 0: the render backend's upload key.
    std::uint64_t id() const { return id_; }
    /// Bumped by `changed()`; the render backend re-uploads when it differs from its copy.
    std::uint64_t revision() const { return revision_; }
    /// Call after editing the arrays: refreshes the bounds and the revision.
    void changed();

    /// Appends a triangle of existing vertices.
    void triangle(unsigned a, unsigned b, unsigned c);
    /// Appends a quad a-b-c-d given clockwise seen from the front.
    void quad(unsigned a, unsigned b, unsigned c, unsigned d);
    /// Appends a vertex and returns its index.
    unsigned vertex(const Vec3& p, const Vec2& uv, const Vec4& color = Vec4{1});

private:
    Vec3 min_{0};
    Vec3 max_{0};
    float radius_ = 0;
    std::uint64_t id_;
    std::uint64_t revision_ = 0;
};
