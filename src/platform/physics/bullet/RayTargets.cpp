#include "platform/physics/bullet/RayTargets.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/bullet/BodyImpl.hpp"
#include "platform/physics/bullet/BulletMath.hpp"
#include "platform/physics/bullet/ColliderImpl.hpp"

namespace {
RayIndex::Box boxOf(const btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    return RayIndex::Box{toVec(lo), toVec(hi)};
}

bool isStaticSolid(const ColliderImpl& ci) { return ci.placement == ColliderImpl::Placement::Static && !ci.state.trigger; }

/// A static mesh whose triangles are where the world has them: unmoved, unturned (its
/// vertices carry its scale). Rays meet it in the grid with the very numbers they would
/// meet it with in its own frame.
bool inPlace(const ColliderImpl& ci) {
    if (!ci.rayTree || !isStaticSolid(ci)) return false;
    const btTransform& x = ci.object->getWorldTransform();
    return x.getOrigin() == btVector3(0, 0, 0) && x.getBasis() == btMatrix3x3::getIdentity();
}
} // namespace

RayTargets::RayTargets(const std::vector<Collider*>& colliders, const std::vector<Rigidbody*>& bodies)
    : colliders_(colliders), bodies_(bodies) {}

void RayTargets::staticsChanged(const Collider& c) {
    // Meshes are few and seldom change; what moves each step (a party level's tiles) must
    // not have the grid rebuilt.
    (c.impl()->rayTree ? meshesStale_ : staticsStale_) = true;
}

void RayTargets::refresh() {
    if (meshesStale_) {
        rebuildMeshes();
        // A mesh that left its place joins the other statics, and the other way round.
        staticsStale_ = true;
    }
    if (staticsStale_) rebuildStatics();
    if (bodiesStale_) rebuildBodies();
}

void RayTargets::rebuildMeshes() {
    meshesStale_ = false;
    gridMeshes_.clear();
    boxes_.clear();
    std::vector<const std::vector<float>*> vertices;
    std::vector<const std::vector<int>*> indices;
    std::vector<int> layers;
    for (Collider* c : colliders_) {
        const ColliderImpl& ci = *c->impl();
        if (!inPlace(ci)) continue;
        gridMeshes_.push_back(c);
        vertices.push_back(&ci.meshVertices);
        indices.push_back(&ci.meshIndices);
        layers.push_back(ci.layer);
        boxes_.push_back(boxOf(*ci.object));
    }
    grid_.build(vertices, indices, layers);
    placedMeshTree_.build(boxes_, 1);
    placedMeshes_.clear();
    for (std::uint32_t k : placedMeshTree_.order()) placedMeshes_.push_back(gridMeshes_[k]);
}

void RayTargets::rebuildStatics() {
    staticsStale_ = false;
    staticsFound_.clear();
    boxes_.clear();
    for (Collider* c : colliders_) {
        const ColliderImpl& ci = *c->impl();
        if (!isStaticSolid(ci) || inPlace(ci)) continue;
        staticsFound_.push_back(c);
        boxes_.push_back(boxOf(*ci.object));
    }
    staticTree_.build(boxes_, 1);
    staticColliders_.clear();
    for (std::uint32_t k : staticTree_.order()) staticColliders_.push_back(staticsFound_[k]);
}

void RayTargets::rebuildBodies() {
    bodiesStale_ = false;
    bodiesFound_.clear();
    boxes_.clear();
    for (const Rigidbody* b : bodies_) {
        const BodyImpl& bi = *b->impl();
        if (!bi.inWorld || bi.solids.empty()) continue;
        bodiesFound_.push_back(b);
        boxes_.push_back(boxOf(*bi.rb));
    }
    bodyTree_.build(boxes_, 1);
    bodyObjects_.clear();
    bodyGroups_.clear();
    anyBodyGroup_ = 0;
    for (std::uint32_t k : bodyTree_.order()) {
        const BodyImpl& bi = *bodiesFound_[k]->impl();
        std::uint32_t group = 0;
        for (const Collider* c : bi.solids) group |= 1u << c->impl()->layer;
        bodyObjects_.push_back(bi.rb.get());
        bodyGroups_.push_back(group);
        anyBodyGroup_ |= group;
    }
}
