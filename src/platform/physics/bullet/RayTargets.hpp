#pragma once
// Platform-internal: what rays are tested against.
#include <cstdint>
#include <vector>
#include "platform/physics/query/RayIndex.hpp"
#include "platform/physics/query/TriangleGrid.hpp"

class btCollisionObject;
class Collider;
class Rigidbody;

/// What rays look at: the static meshes that stand where they were modelled (a track's road
/// and walls) in a grid for short rays and a tree of bounding boxes for long ones, the other
/// static solid colliders and the bodies as Bullet holds them each in a tree. Rebuilt when
/// asked after something changed, so a ray walks only what lies along it, not the
/// broadphase with its triggers.
class RayTargets {
public:
    /// Over the world's registered colliders and bodies.
    RayTargets(const std::vector<Collider*>& colliders, const std::vector<Rigidbody*>& bodies);

    /// A static collider came, went or moved.
    void staticsChanged(const Collider& c);
    /// A body came, went, moved or was reshaped.
    void bodiesChanged() { bodiesStale_ = true; }
    /// Rebuilds the trees of what changed since the last refresh.
    void refresh();

    /// The static meshes in place, for short rays; mesh k of its build is `gridMesh(k)`.
    const TriangleGrid& grid() const { return grid_; }
    Collider& gridMesh(std::uint32_t k) const { return *gridMeshes_[k]; }
    /// The same meshes for long rays, by position in this tree `placedMesh(k)`.
    const RayIndex& placedMeshes() const { return placedMeshTree_; }
    Collider& placedMesh(std::uint32_t k) const { return *placedMeshes_[k]; }
    /// The other static solids.
    const RayIndex& statics() const { return staticTree_; }
    /// By position in `statics()`.
    Collider& staticCollider(std::uint32_t k) const { return *staticColliders_[k]; }
    const RayIndex& bodies() const { return bodyTree_; }
    /// By position in `bodies()`.
    const btCollisionObject& bodyObject(std::uint32_t k) const { return *bodyObjects_[k]; }
    /// The layers of the solids of the body at position k of `bodies()`.
    std::uint32_t bodyGroup(std::uint32_t k) const { return bodyGroups_[k]; }
    /// The layers of all bodies' solids together.
    std::uint32_t anyBodyGroup() const { return anyBodyGroup_; }

private:
    void rebuildMeshes();
    void rebuildStatics();
    void rebuildBodies();

    const std::vector<Collider*>& colliders_;
    const std::vector<Rigidbody*>& bodies_;
    TriangleGrid grid_;
    std::vector<Collider*> gridMeshes_;
    RayIndex placedMeshTree_;
    std::vector<Collider*> placedMeshes_;
    RayIndex staticTree_;
    std::vector<Collider*> staticColliders_;
    RayIndex bodyTree_;
    std::vector<const btCollisionObject*> bodyObjects_;
    std::vector<std::uint32_t> bodyGroups_;
    std::uint32_t anyBodyGroup_ = 0;
    // Scratch of the rebuilds, kept so that the bodies' tree, rebuilt after every step, is
    // rebuilt without allocating.
    std::vector<RayIndex::Box> boxes_;
    std::vector<Collider*> staticsFound_;
    std::vector<const Rigidbody*> bodiesFound_;
    bool meshesStale_ = true;
    bool staticsStale_ = true;
    bool bodiesStale_ = true;
};
