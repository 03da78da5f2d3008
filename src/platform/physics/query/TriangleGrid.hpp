#pragma once
// Platform-internal: triangles sorted into the columns of a grid over the ground plane, for
// short rays. A track is flat ribbons and walls spread wide and thin: in a tree of boxes
// over it a short ray lies inside many boxes at once and opens them all, where the one or
// few columns a wheel ray crosses hold a handful of triangles. A column also knows how high
// its triangles reach, so that a sensor ray running over the road passes the columns of
// road beneath it without looking at their triangles.
#include <cstdint>
#include <optional>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/physics/query/RayTriangle.hpp"

class TriangleGrid {
public:
    /// Columns a ray crosses, x0..x1 by z0..z1 inclusive; none when x0 > x1.
    struct Columns {
        int x0, x1, z0, z1;
    };
    /// Rays crossing more columns than this are left to the caller.
    static constexpr int kMaxColumns = 64;

    /// Builds over the triangles of several meshes: mesh k has three floats per vertex in
    /// `vertices[k]`, three valid indices per triangle in `indices[k]` and lies on layer
    /// `layers[k]` (0 to 31).
    void build(const std::vector<const std::vector<float>*>& vertices, const std::vector<const std::vector<int>*>& indices,
               const std::vector<int>& layers);

    /// The columns of the ray origin + t * dir, t in [0, maxT]; nothing when they are more
    /// than kMaxColumns.
    std::optional<Columns> columnsOf(const Vec3& origin, const Vec3& dir, float maxT) const;
    /// Nearest hit in those columns for t in [0, maxT) on a mesh of a layer in the mask:
    /// distance, normal facing the origin (as TriangleRayTree gives them) and the mesh's
    /// build index.
    bool raycast(const Columns& c, const Vec3& origin, const Vec3& dir, float maxT, std::uint32_t layerMask, float& t,
                 Vec3& normal, std::uint32_t& mesh) const;

private:
    struct Entry {
        RayTriangle::Triangle triangle;
        std::uint32_t mesh;
        std::uint32_t layerBit;
    };
    int cellX(float x) const;
    int cellZ(float z) const;
    bool overlaps(const Vec2 (&corners)[3], float margin, int x, int z) const;

    float cell_ = 1, inverse_ = 1;
    Vec2 lo_{0}, hi_{-1};
    int nx_ = 0, nz_ = 0;
    std::vector<std::uint32_t> start_; ///< per cell, its first entry; one more at the end
    std::vector<Vec2> heights_;        ///< per cell, lowest and highest reach of its triangles
    std::vector<Entry> entries_;       ///< a triangle in each cell it overlaps, copied
};
