/*
 * Decides which pairs Bullet may test, keeps the registers of colliders and bodies, and drives
 * each step. An overlap filter judges whole objects, and a second check judges the child shapes of
 * compounds by their own layers. Each registered component stores its slot in the world's list, so
 * that removal needs no search. A step syncs the placement first and then simulates. The scene
 * being unloaded is remembered until the next frame or step, so that its colliders leave with
 * notification turned off.
 */
#include "platform/physics/bullet/PhysicsWorld.hpp"
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/bullet/BodyImpl.hpp"
#include "platform/physics/bullet/BulletMath.hpp"
#include "platform/physics/bullet/ColliderImpl.hpp"
#include "platform/physics/bullet/ContactTracker.hpp"
#include "platform/physics/bullet/TriggerDispatcher.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace {
using Kind = PhysicsProxy::Kind;

const PhysicsProxy* proxyOf(const btBroadphaseProxy* p) {
    return static_cast<const PhysicsProxy*>(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
}

// The kind is tested first because `body` may be null for the other kinds.
bool isDynamic(const PhysicsProxy& p) { return p.kind == Kind::Body && !p.body->isKinematic(); }

/// Which pairs Bullet looks at: layers that collide, never a body with itself, triggers only
/// where a body takes part, solid pairs only where one side moves in response.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Both sides must accept each other; one refusing mask is enough to drop the pair.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const PhysicsProxy* pa = proxyOf(a);
        const PhysicsProxy* pb = proxyOf(b);
        if (!pa || !pb) return true;
        if (pa->body && pa->body == pb->body) return false;
        // This comes before the test for a dynamic side, so a kinematic body still meets a static
        // trigger, while against a static solid the last line refuses it. Two static triggers have
        // no body between them and are dropped.
        if (pa->kind == Kind::Trigger || pb->kind == Kind::Trigger) return pa->body || pb->body;
        return isDynamic(*pa) || isDynamic(*pb);
    }
};

/// A body's filter group joins its colliders' layers; each child pair is checked here.
bool childLayersCollide(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const ColliderImpl*>(a->getUserPointer());
    auto* cb = static_cast<const ColliderImpl*>(b->getUserPointer());
    // A child without a collider, or whose collider has left its world, has no layer rule to ask
    // and passes.
    if (!ca || !cb || !ca->world) return true;
    return ca->world->layersCollide(ca->layer, cb->layer);
}

// Materials meet half way, as friction and bounciness are usually tuned.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Friction 0.2 against 0.6 gives 0.4, where Bullet's own rule, the product, would give 0.12.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

/// Bullet holds these callbacks for the whole process, and every world wants the same ones.
void installBulletCallbacks() {
    // A function-local static is initialised once, so later worlds skip the assignments.
    [[maybe_unused]] static const bool installed = [] {
        gCompoundChildShapePairCallback = childLayersCollide;
        gCompoundCompoundChildShapePairCallback = childLayersCollide;
        gCalculateCombinedFrictionCallback = averageFriction;
        gCalculateCombinedRestitutionCallback = averageRestitution;
        return true;
    }();
}
} // namespace

// The dispatcher takes `*this` before the world is complete, so its constructor may only store the
// reference. `placement_` and `step_` are built after everything listed here, because they bind to
// `*world_`.
PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerDispatcher>(config_.get(), *this, ContactTracker::kTouchDistance)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
    // All bits set: every layer collides with every other until told otherwise.
    layerMasks_.fill(~0u);
    world_->setGravity(toBt(gravity_));
    // Static objects sleep; only what moves has its bounds refreshed each step.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    installBulletCallbacks();
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever outlives the world (objects of a scene the engine does not own) lets go of it.
    for (Collider* c : colliders_) {
        // Unplacing needs the Bullet world, which still exists here: members are destroyed after
        // this body ends.
        placement_.unplace(*c);
        c->impl_->world = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        placement_.takeOut(*b);
        b->impl_->world = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::current() { return Engine::exists() ? Engine::current().findSystem<PhysicsWorld>() : nullptr; }

void PhysicsWorld::beginFrame(double) { unloading_ = nullptr; }

void PhysicsWorld::afterStep(float h) {
    unloading_ = nullptr;
    placement_.sync();
    step_.run(h);
}

void PhysicsWorld::sceneUnloading(Scene& scene) { unloading_ = &scene; }

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    // Bullet passes new gravity only to bodies that are awake, so each body is brought up to date
    // here too.
    for (Rigidbody* b : bodies_) placement_.applyMass(*b);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    // Layers wrap into 0 to 31, so 32 means layer 0 and the shifts stay in range.
    a &= 31;
    b &= 31;
    if (ignore) {
        // Both rows change together, which keeps the table symmetric: for 3 and 5, bit 5 of row 3
        // and bit 3 of row 5. The child check relies on this, as it asks in one direction only.
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    placement_.filtersChanged();
}

// ---- registration -------------------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    ColliderImpl& ci = *c.impl_;
    ci.world = this;
    // Ids count up and are not handed out again on removal, unlike `index`, which changes when
    // another collider is removed.
    ci.id = nextColliderId_++;
    ci.index = colliders_.size();
    colliders_.push_back(&c);
    placement_.colliderAdded();
}

void PhysicsWorld::remove(Collider& c, bool notify) {
    ColliderImpl& ci = *c.impl_;
    if (ci.world != this) return;
    placement_.unplace(c);
    // The last collider fills the gap: removing slot 1 of 5 moves slot 4 to slot 1 and corrects
    // its index. If `c` is itself the last, it is written onto itself and then popped.
    colliders_[ci.index] = colliders_.back();
    colliders_[ci.index]->impl_->index = ci.index;
    colliders_.pop_back();
    ci.world = nullptr;
    // A scene being unloaded takes its objects away silently.
    contacts_->forget(c, notify && unloading_ != &c.gameObject().scene());
}

void PhysicsWorld::add(Rigidbody& b) {
    BodyImpl& bi = *b.impl_;
    bi.world = this;
    // Both proxies name the same body, which is how the pair filter keeps a body's triggers from
    // meeting its own solids.
    bi.proxy.body = &b;
    bi.triggerProxy.body = &b;
    bi.index = bodies_.size();
    bodies_.push_back(&b);
    placement_.bodyAdded(b);
}

void PhysicsWorld::remove(Rigidbody& b) {
    BodyImpl& bi = *b.impl_;
    if (bi.world != this) return;
    placement_.bodyRemoved(b);
    bodies_[bi.index] = bodies_.back();
    bodies_[bi.index]->impl_->index = bi.index;
    bodies_.pop_back();
    bi.world = nullptr;
}
