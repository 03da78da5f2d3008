#pragma once
// Platform-internal: what rays are tested against.
#include <cstdint>
#include <vector>
#include "platform/physics/query/RayIndex.hpp"

class btCollisionObject;
class Collider;
class Rigidbody;

/// What rays look at, each in a tree of bounding boxes: the static solid colliders and the
/// bodies as Bullet holds them. Rebuilt when asked after something changed, so a ray walks
/// only what lies along it, not the broadphase with its triggers.
class RayTargets {
public:
    /// Over the world's registered colliders and bodies.
    RayTargets(const std::vector<Collider*>& colliders, const std::vector<Rigidbody*>& bodies);

    /// A static collider came, went or moved.
    void staticsChanged() { staticsStale_ = true; }
    /// A body came, went, moved or was reshaped.
    void bodiesChanged() { bodiesStale_ = true; }
    /// Rebuilds the trees of what changed since the last refresh.
    void refresh();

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
    void rebuildStatics();
    void rebuildBodies();

    const std::vector<Collider*>& colliders_;
    const std::vector<Rigidbody*>& bodies_;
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
    bool staticsStale_ = true;
    bool bodiesStale_ = true;
};
