#include "platform/physics/bullet/PhysicsWorld.hpp"
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <algorithm>
#include "platform/physics/bullet/BodyImpl.hpp"
#include "platform/physics/bullet/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/bullet/ColliderImpl.hpp"
#include "platform/physics/bullet/ContactTracker.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/bullet/TriggerDispatcher.hpp"

namespace {
using Kind = PhysicsProxy::Kind;
using Placement = ColliderImpl::Placement;

const PhysicsProxy* proxyOf(const btBroadphaseProxy* p) {
    return static_cast<const PhysicsProxy*>(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
}

bool isDynamic(const PhysicsProxy& p) { return p.kind == Kind::Body && !p.body->isKinematic(); }

/// Which pairs Bullet looks at: layers that collide, never a body with itself, triggers only
/// where a body takes part, solid pairs only where one side moves in response.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const PhysicsProxy* pa = proxyOf(a);
        const PhysicsProxy* pb = proxyOf(b);
        if (!pa || !pb) return true;
        if (pa->body && pa->body == pb->body) return false;
        if (pa->kind == Kind::Trigger || pb->kind == Kind::Trigger) return pa->body || pb->body;
        return isDynamic(*pa) || isDynamic(*pb);
    }
};

/// A body's filter group joins its colliders' layers; each child pair is checked here.
bool childLayersCollide(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const ColliderImpl*>(a->getUserPointer());
    auto* cb = static_cast<const ColliderImpl*>(b->getUserPointer());
    if (!ca || !cb || !ca->world) return true;
    return ca->world->layersCollide(ca->layer, cb->layer);
}

// Materials meet half way, as friction and bounciness are usually tuned.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

/// Bullet holds these callbacks for the whole process, and every world wants the same ones.
void installBulletCallbacks() {
    [[maybe_unused]] static const bool installed = [] {
        gCompoundChildShapePairCallback = childLayersCollide;
        gCompoundCompoundChildShapePairCallback = childLayersCollide;
        gCalculateCombinedFrictionCallback = averageFriction;
        gCalculateCombinedRestitutionCallback = averageRestitution;
        return true;
    }();
}

template <class T>
void swapRemove(std::vector<T*>& list, std::size_t index) {
    list[index] = list.back();
    list.pop_back();
}
} // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerDispatcher>(config_.get(), *this, ContactTracker::kTouchDistance)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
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
        unplace(*c);
        c->impl_->world = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        if (b->impl_->inWorld) world_->removeRigidBody(b->impl_->rb.get());
        b->impl_->inWorld = false;
        removeTriggers(*b);
        b->impl_->world = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::current() { return Engine::exists() ? Engine::current().findSystem<PhysicsWorld>() : nullptr; }

void PhysicsWorld::beginFrame(double) { unloading_ = nullptr; }

void PhysicsWorld::sceneUnloading(Scene& scene) { unloading_ = &scene; }

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    for (Rigidbody* b : bodies_) applyMass(*b);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (ignore) {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    filtersDirty_ = true;
    pending_ = true;
}

// ---- registration -------------------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    ColliderImpl& ci = *c.impl_;
    ci.world = this;
    ci.id = nextColliderId_++;
    ci.index = colliders_.size();
    colliders_.push_back(&c);
    pending_ = true;
}

void PhysicsWorld::remove(Collider& c, bool notify) {
    ColliderImpl& ci = *c.impl_;
    if (ci.world != this) return;
    unplace(c);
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
    bi.proxy.body = &b;
    bi.triggerProxy.body = &b;
    bi.index = bodies_.size();
    bodies_.push_back(&b);
    bi.rb->setWorldTransform(toBt(b.transform().position(), b.transform().rotation()) * translation(b.centerOfMass()));
    applyMass(b);
    reresolve_ = true;
    pending_ = true;
}

void PhysicsWorld::remove(Rigidbody& b) {
    BodyImpl& bi = *b.impl_;
    if (bi.world != this) return;
    // Its colliders (and meshes it carried) leave and look for their body again.
    for (Collider* c : colliders_)
        if (c->impl_->body == &b) {
            unplace(*c);
            c->impl_->body = nullptr;
            c->impl_->resolved = false;
        }
    if (bi.inWorld) world_->removeRigidBody(bi.rb.get());
    bi.inWorld = false;
    removeTriggers(b);
    bodies_[bi.index] = bodies_.back();
    bodies_[bi.index]->impl_->index = bi.index;
    bodies_.pop_back();
    bi.world = nullptr;
    rays_.bodiesChanged();
    reresolve_ = true;
    pending_ = true;
}

void PhysicsWorld::prepare(Rigidbody& b) {
    syncIfPending();
    BodyImpl& bi = *b.impl_;
    if (bi.appliedMass != b.mass || bi.appliedGravity != b.useGravity) applyMass(b);
}

void PhysicsWorld::kinematicChanged(Rigidbody& b) {
    BodyImpl& bi = *b.impl_;
    btRigidBody& rb = *bi.rb;
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
    int flags = rb.getCollisionFlags();
    rb.setCollisionFlags(b.isKinematic() ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                         : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    applyMass(b);
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rays_.bodiesChanged();
    // Re-adding lets the pair filter judge the body's pairs afresh.
    if (bi.inWorld) {
        world_->removeRigidBody(&rb);
        addBodyToWorld(b);
    }
}

void PhysicsWorld::shapeChanged(Rigidbody& b) {
    b.impl_->dirty = true;
    b.impl_->posePending = true;
    pending_ = true;
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld::afterStep(float h) {
    unloading_ = nullptr;
    sync();
    step_.run(h);
}

void PhysicsWorld::syncIfPending() {
    if (pending_) sync();
}

void PhysicsWorld::sync() {
    for (Rigidbody* b : bodies_) pollBody(*b);
    const bool reresolve = reresolve_;
    reresolve_ = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i) pollCollider(*colliders_[i], reresolve);
    for (Rigidbody* b : bodies_) {
        BodyImpl& bi = *b->impl_;
        if (!bi.active) continue;
        if (bi.appliedMass != b->mass || bi.appliedGravity != b->useGravity) applyMass(*b);
        if (bi.dirty) rebuild(*b);
        pushPose(*b);
        if (bi.triggersDirty) addTriggers(*b);
        bi.placeTriggers();
    }
    if (filtersDirty_) refreshFilters();
    rays_.bodiesChanged();
    pending_ = false;
}

void PhysicsWorld::pollBody(Rigidbody& b) {
    BodyImpl& bi = *b.impl_;
    const bool active = b.isActiveAndEnabled();
    if (active == bi.active) return;
    bi.active = active;
    if (active) {
        bi.dirty = true;
        bi.posePending = true;
        return;
    }
    while (!bi.solids.empty()) unplace(*bi.solids.back());
    while (!bi.triggers.empty()) unplace(*bi.triggers.back());
    removeTriggers(b);
    if (bi.inWorld) world_->removeRigidBody(bi.rb.get());
    bi.inWorld = false;
    rays_.bodiesChanged();
}

void PhysicsWorld::pollCollider(Collider& c, bool reresolve) {
    ColliderImpl& ci = *c.impl_;
    Transform* parent = c.transform().parent();
    if (reresolve || !ci.resolved || parent != ci.parent) {
        Rigidbody* body = c.gameObject().getInParent<Rigidbody>();
        ci.parent = parent;
        ci.resolved = true;
        if (body != ci.body) {
            unplace(c);
            ci.body = body;
        }
    }
    if (!c.isActiveAndEnabled()) {
        unplace(c);
        return;
    }
    const ObjectPose pose = ObjectPose::of(c.transform());
    const ColliderState s = ci.capture(pose.scale);
    if (ci.placement != Placement::Out && !(s == ci.state)) unplace(c);
    if (ci.placement == Placement::Out) place(c, s, pose);
    else followTransform(c, pose);
}

void PhysicsWorld::place(Collider& c, const ColliderState& s, const ObjectPose& pose) {
    ColliderImpl& ci = *c.impl_;
    Rigidbody* body = ci.body;
    if (body && !body->impl_->active) return; // waits for its body
    if (!ci.shapeBuilt || !s.sameShape(ci.shapeState)) ci.buildShape(s);
    if (!ci.shape) return;
    ci.state = s;
    ci.layer = s.layer;
    const bool isMesh = ci.type == ColliderImpl::Type::Mesh;
    if (body) ci.rel = ci.relativeTo(*body);
    if (body && !s.trigger && !isMesh) {
        BodyImpl& bi = *body->impl_;
        ci.child = bi.compound.getNumChildShapes();
        bi.compound.addChildShape(bodyFrame(*body) * ci.rel, ci.shape.get());
        bi.solids.push_back(&c);
        bi.dirty = true;
        ci.placement = Placement::Child;
        pending_ = true;
        return;
    }
    if (body && s.trigger && !isMesh) {
        BodyImpl& bi = *body->impl_;
        ci.child = bi.triggerShape.getNumChildShapes();
        bi.triggerShape.addChildShape(bodyFrame(*body) * ci.rel, ci.shape.get());
        bi.triggers.push_back(&c);
        bi.triggersDirty = true;
        ci.placement = Placement::BodyTrigger;
        pending_ = true;
        return;
    }
    // Static shapes and triggers are collision objects of their own. Meshes stay static
    // even under a body: Bullet cannot simulate a concave shape.
    if (!ci.object) ci.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *ci.object;
    o.setCollisionShape(ci.shape.get());
    ci.proxy = {s.trigger ? Kind::Trigger : Kind::Solid, body, &c};
    o.setUserPointer(&ci.proxy);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(s.friction);
    o.setRestitution(s.bounciness);
    ci.lastPosition = pose.position;
    ci.lastRotation = pose.rotation;
    o.setWorldTransform(ci.worldPose(pose));
    ci.placement = Placement::Static;
    rays_.staticsChanged();
    world_->addCollisionObject(&o, int(1u << s.layer), int(layerMasks_[s.layer]));
    o.forceActivationState(ISLAND_SLEEPING);
    pending_ = true;
}

void PhysicsWorld::unplace(Collider& c) {
    ColliderImpl& ci = *c.impl_;
    switch (ci.placement) {
    case Placement::Out: return;
    case Placement::Static:
        world_->removeCollisionObject(ci.object.get());
        rays_.staticsChanged();
        break;
    case Placement::BodyTrigger: {
        BodyImpl& bi = *ci.body->impl_;
        // Bullet moves the last child into the hole; mirror that in the trigger list.
        bi.triggerShape.removeChildShapeByIndex(ci.child);
        swapRemove(bi.triggers, ci.child);
        if (ci.child < static_cast<int>(bi.triggers.size())) bi.triggers[ci.child]->impl_->child = ci.child;
        ci.child = -1;
        bi.triggersDirty = true;
        break;
    }
    case Placement::Child: {
        BodyImpl& bi = *ci.body->impl_;
        // Bullet moves the last child into the hole; mirror that in the collider list.
        bi.compound.removeChildShapeByIndex(ci.child);
        swapRemove(bi.solids, ci.child);
        if (ci.child < static_cast<int>(bi.solids.size())) bi.solids[ci.child]->impl_->child = ci.child;
        ci.child = -1;
        bi.dirty = true;
        break;
    }
    }
    ci.placement = Placement::Out;
    pending_ = true;
}

void PhysicsWorld::followTransform(Collider& c, const ObjectPose& pose) {
    ColliderImpl& ci = *c.impl_;
    if (ci.placement == Placement::Static) {
        if (pose.position == ci.lastPosition && pose.rotation == ci.lastRotation) return;
        ci.lastPosition = pose.position;
        ci.lastRotation = pose.rotation;
        ci.object->setWorldTransform(ci.worldPose(pose));
        world_->updateSingleAabb(ci.object.get());
        rays_.staticsChanged();
        return;
    }
    // A collider on the body's own object cannot move against it.
    if (&c.gameObject() == &ci.body->gameObject()) return;
    btTransform rel = ci.relativeTo(*ci.body);
    if (rel == ci.rel) return;
    ci.rel = rel;
    if (ci.placement == Placement::Child) ci.body->impl_->compound.updateChildTransform(ci.child, bodyFrame(*ci.body) * rel);
    if (ci.placement == Placement::BodyTrigger)
        ci.body->impl_->triggerShape.updateChildTransform(ci.child, bodyFrame(*ci.body) * rel);
}

void PhysicsWorld::applyMass(Rigidbody& b) {
    BodyImpl& bi = *b.impl_;
    btRigidBody& rb = *bi.rb;
    bi.appliedMass = b.mass;
    bi.appliedGravity = b.useGravity;
    if (b.isKinematic()) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Zero mass marks a body static; a kinematic one must stay in the moving list.
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        float m = std::max(b.mass, 1e-6f);
        rb.setMassProps(m, bi.inertia(m));
    }
    rb.updateInertiaTensor();
    rb.setGravity(b.useGravity && !b.isKinematic() ? toBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::rebuild(Rigidbody& b) {
    BodyImpl& bi = *b.impl_;
    btRigidBody& rb = *bi.rb;
    if (bi.inWorld) world_->removeRigidBody(&rb);
    bi.inWorld = false;
    const btTransform frame = bodyFrame(b);
    for (std::size_t i = 0; i < bi.solids.size(); ++i)
        bi.compound.updateChildTransform(static_cast<int>(i), frame * bi.solids[i]->impl_->rel, false);
    bi.compound.recalculateLocalAabb();
    for (std::size_t i = 0; i < bi.triggers.size(); ++i)
        bi.triggerShape.updateChildTransform(static_cast<int>(i), frame * bi.triggers[i]->impl_->rel, false);
    bi.triggerShape.recalculateLocalAabb();
    const bool empty = bi.solids.empty();
    rb.setCollisionShape(empty ? static_cast<btCollisionShape*>(&bi.empty) : &bi.compound);
    float friction = 0, bounciness = 0;
    for (Collider* c : bi.solids) {
        friction += c->impl_->state.friction;
        bounciness += c->impl_->state.bounciness;
    }
    if (!empty) {
        rb.setFriction(friction / bi.solids.size());
        rb.setRestitution(bounciness / bi.solids.size());
    }
    applyMass(b);
    bi.dirty = false;
    addBodyToWorld(b);
}

void PhysicsWorld::addBodyToWorld(Rigidbody& b) {
    BodyImpl& bi = *b.impl_;
    std::uint32_t group = 0, mask = 0;
    for (Collider* c : bi.solids) {
        group |= 1u << c->impl_->layer;
        mask |= layerMasks_[c->impl_->layer];
    }
    world_->addRigidBody(bi.rb.get(), int(group), int(mask));
    bi.inWorld = true;
}

void PhysicsWorld::pushPose(Rigidbody& b) {
    BodyImpl& bi = *b.impl_;
    btRigidBody& rb = *bi.rb;
    const Transform& t = b.transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    const btTransform toCom = translation(b.centerOfMass());
    const bool teleport = bi.posePending || p != bi.lastPosition || q != bi.lastRotation;
    bi.posePending = false;
    bi.lastPosition = p;
    bi.lastRotation = q;
    if (teleport) {
        btTransform x = toBt(p, q) * toCom;
        rb.setCenterOfMassTransform(x);
        rb.setInterpolationWorldTransform(x); // a kinematic teleport carries no velocity
    }
    if (!bi.moveToPosition && !bi.moveToRotation) return;
    btTransform target = toBt(bi.moveToPosition ? bi.movePosition : p, bi.moveToRotation ? bi.moveRotation : q) * toCom;
    bi.moveToPosition = bi.moveToRotation = false;
    if (b.isKinematic()) {
        // Bullet derives the kinematic velocity from the previous pose, so it pushes what it meets.
        rb.setWorldTransform(target);
        bi.moved = true;
    } else {
        rb.setCenterOfMassTransform(target);
    }
}

void PhysicsWorld::addTriggers(Rigidbody& b) {
    BodyImpl& bi = *b.impl_;
    removeTriggers(b);
    bi.triggersDirty = false;
    if (bi.triggers.empty()) return;
    bi.triggerShape.recalculateLocalAabb();
    bi.triggerObject.setCollisionShape(&bi.triggerShape);
    bi.triggerObject.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    bi.triggerObject.setWorldTransform(bi.rb->getWorldTransform());
    std::uint32_t group = 0, mask = 0;
    for (Collider* c : bi.triggers) {
        group |= 1u << c->impl_->layer;
        mask |= layerMasks_[c->impl_->layer];
    }
    world_->addCollisionObject(&bi.triggerObject, int(group), int(mask));
    bi.triggerObject.forceActivationState(DISABLE_DEACTIVATION);
    bi.triggersInWorld = true;
}

void PhysicsWorld::removeTriggers(Rigidbody& b) {
    BodyImpl& bi = *b.impl_;
    if (bi.triggersInWorld) world_->removeCollisionObject(&bi.triggerObject);
    bi.triggersInWorld = false;
}

void PhysicsWorld::refreshFilters() {
    filtersDirty_ = false;
    for (Collider* c : colliders_) {
        ColliderImpl& ci = *c->impl_;
        if (ci.placement != Placement::Static) continue;
        world_->removeCollisionObject(ci.object.get());
        world_->addCollisionObject(ci.object.get(), int(1u << ci.layer), int(layerMasks_[ci.layer]));
        ci.object->forceActivationState(ISLAND_SLEEPING);
    }
    for (Rigidbody* b : bodies_) {
        if (b->impl_->triggersInWorld) addTriggers(*b);
        if (!b->impl_->inWorld) continue;
        world_->removeRigidBody(b->impl_->rb.get());
        addBodyToWorld(*b);
    }
}
