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
} // namespace

RayTargets::RayTargets(const std::vector<Collider*>& colliders, const std::vector<Rigidbody*>& bodies)
    : colliders_(colliders), bodies_(bodies) {}

void RayTargets::refresh() {
    if (staticsStale_) rebuildStatics();
    if (bodiesStale_) rebuildBodies();
}

void RayTargets::rebuildStatics() {
    staticsStale_ = false;
    staticsFound_.clear();
    boxes_.clear();
    for (Collider* c : colliders_) {
        const ColliderImpl& ci = *c->impl();
        if (ci.placement != ColliderImpl::Placement::Static || ci.state.trigger) continue;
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
