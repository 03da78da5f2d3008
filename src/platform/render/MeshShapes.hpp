#pragma once
#include <memory>
#include "platform/render/Mesh.hpp"

/// Procedural meshes centred on the origin of their object (the plane lies at y = 0).
/// Share one result between many renderers where the shape repeats.
class MeshShapes {
public:
    /// Axis-aligned box of the given full size; each face maps the whole texture.
    static std::shared_ptr<Mesh> box(const Vec3& size = Vec3{1});
    /// Upright cylinder (axis Y) with capped ends.
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2, int segments = 24);
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int rings = 12, int segments = 24);
    /// Upright six-sided prism; `radius` runs from the centre to a corner and the first
    /// corner lies on +Z, so tiles pack in rows along X.
    static std::shared_ptr<Mesh> hexagonPrism(float radius = 1, float height = 0.2f);
    /// Flat ground of width (X) by depth (Z) facing up; the texture repeats `uvTiles` times.
    static std::shared_ptr<Mesh> plane(float width = 10, float depth = 10, float uvTiles = 1);
};
