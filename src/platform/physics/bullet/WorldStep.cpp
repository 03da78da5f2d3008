#include "platform/physics/bullet/WorldStep.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/bullet/BodyImpl.hpp"
#include "platform/physics/bullet/BulletMath.hpp"
#include "platform/physics/bullet/ColliderImpl.hpp"
#include "platform/physics/bullet/ContactTracker.hpp"
#include "platform/physics/bullet/RayTargets.hpp"
#include "platform/physics/bullet/TriggerDispatcher.hpp"
#include "platform/scene/Transform.hpp"

WorldStep::WorldStep(btDiscreteDynamicsWorld& world, TriggerDispatcher& dispatcher, ContactTracker& contacts,
                     const std::vector<Rigidbody*>& bodies, RayTargets& rays)
    : world_(world), dispatcher_(dispatcher), contacts_(contacts), bodies_(bodies), rays_(rays) {}

void WorldStep::run(float h) {
    applyDrag(h);
    // No sub-stepping: the engine already steps at a fixed h. The step brings every moving
    // object's bounds up to date itself.
    aabbsStale_ = false;
    dispatcher_.beginStep();
    world_.stepSimulation(h, 0);
    writeBack();
    contacts_.update(dispatcher_, dispatcher_.touching(), *this);
}

void WorldStep::applyDrag(float h) {
    for (Rigidbody* b : bodies_) {
        BodyImpl& bi = *b->impl();
        if (!bi.inWorld || b->isKinematic()) continue;
        btRigidBody& rb = *bi.rb;
        // Drag as a per-second rate: v *= 1 / (1 + drag h), before this step's forces.
        bi.preStepVelocity = toVec(rb.getLinearVelocity());
        if (b->drag > 0) rb.setLinearVelocity(rb.getLinearVelocity() * (1 / (1 + b->drag * h)));
        if (b->angularDrag > 0) rb.setAngularVelocity(rb.getAngularVelocity() * (1 / (1 + b->angularDrag * h)));
    }
}

void WorldStep::writeBack() {
    for (Rigidbody* b : bodies_) {
        BodyImpl& bi = *b->impl();
        if (!bi.inWorld || (b->isKinematic() && !bi.moved)) continue;
        bi.moved = false;
        const btTransform x = bi.rb->getWorldTransform() * bodyFrame(*b);
        Transform& t = b->transform();
        t.setPosition(toVec(x.getOrigin()));
        t.setRotation(toQuat(x.getRotation()));
        // Read back what the transform holds, so that only game code's changes differ next step.
        bi.lastPosition = t.position();
        bi.lastRotation = t.rotation();
        bi.placeTriggers();
        rays_.bodiesChanged();
        // The broadphase learns the new poses when an overlap query needs them, or at the next step.
        aabbsStale_ = true;
    }
}

void WorldStep::refreshBroadphase() {
    if (!aabbsStale_) return;
    aabbsStale_ = false;
    for (Rigidbody* b : bodies_) {
        BodyImpl& bi = *b->impl();
        if (!bi.inWorld) continue;
        world_.updateSingleAabb(bi.rb.get());
        if (bi.triggersInWorld) world_.updateSingleAabb(&bi.triggerObject);
    }
}

Vec3 WorldStep::contactVelocity(const Collider& c) const {
    const Rigidbody* b = c.impl()->body;
    if (!b || !b->impl()->inWorld) return Vec3{0};
    return b->isKinematic() ? toVec(b->impl()->rb->getLinearVelocity()) : b->impl()->preStepVelocity;
}
