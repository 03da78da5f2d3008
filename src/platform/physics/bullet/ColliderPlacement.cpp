/*
 * Polls the scene's bodies and colliders and turns their changes into Bullet placements, rebuilds
 * and pose writes. sync fixes the order: bodies switch on or off, colliders are taken out, placed
 * or moved, then active bodies get their mass, shape, pose and triggers. A collider becomes its
 * own static object or a child of its body's solid or trigger compound, and the body's solids and
 * triggers lists run parallel to those compounds' child indices. Adding or removing a child just
 * marks the body, so many such changes cost one rebuild.
 */
#include "platform/physics/bullet/ColliderPlacement.hpp"
#include <algorithm>
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/bullet/BodyImpl.hpp"
#include "platform/physics/bullet/BulletMath.hpp"
#include "platform/physics/bullet/ColliderImpl.hpp"
#include "platform/physics/bullet/PhysicsWorld.hpp"
#include "platform/physics/bullet/RayTargets.hpp"
#include "platform/scene/GameObject.hpp"

namespace {
using Kind = PhysicsProxy::Kind;
using Placement = ColliderImpl::Placement;

// Fills the hole with the last element, the same move Bullet makes when a compound loses a child.
// The list must not be empty.
template <class T>
void swapRemove(std::vector<T*>& list, std::size_t index) {
    list[index] = list.back();
    list.pop_back();
}
} // namespace

ColliderPlacement::ColliderPlacement(btDiscreteDynamicsWorld& world, const PhysicsWorld& physics,
                                     const std::vector<Collider*>& colliders, const std::vector<Rigidbody*>& bodies,
                                     RayTargets& rays)
    : world_(world), physics_(physics), colliders_(colliders), bodies_(bodies), rays_(rays) {}

void ColliderPlacement::sync() {
    // Bodies go first: place turns away the colliders of an inactive body, so a body switched on
    // must be marked active before its colliders are polled in this pass.
    for (Rigidbody* b : bodies_) pollBody(*b);
    const bool reresolve = reresolve_;
    reresolve_ = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i) pollCollider(*colliders_[i], reresolve);
    for (Rigidbody* b : bodies_) {
        BodyImpl& bi = *b->impl();
        if (!bi.active) continue;
        if (bi.appliedMass != b->mass || bi.appliedGravity != b->useGravity) applyMass(*b);
        if (bi.dirty) rebuild(*b);
        // The pose comes before addTriggers, which copies the body's world transform into the
        // trigger object.
        pushPose(*b);
        if (bi.triggersDirty) addTriggers(*b);
        bi.placeTriggers();
    }
    if (filtersDirty_) refreshFilters();
    rays_.bodiesChanged();
    // Cleared last, because place and unplace set it during this very pass.
    pending_ = false;
}

void ColliderPlacement::pollBody(Rigidbody& b) {
    BodyImpl& bi = *b.impl();
    const bool active = b.isActiveAndEnabled();
    if (active == bi.active) return;
    bi.active = active;
    if (active) {
        // The dirty flag leads to rebuild, which enters the body into the world; posePending has
        // the pose written even if it equals the last one.
        bi.dirty = true;
        bi.posePending = true;
        return;
    }
    while (!bi.solids.empty()) unplace(*bi.solids.back());
    while (!bi.triggers.empty()) unplace(*bi.triggers.back());
    // Unplacing a trigger merely marks triggersDirty, and sync skips inactive bodies, so the
    // trigger object has to leave here.
    removeTriggers(b);
    if (bi.inWorld) world_.removeRigidBody(bi.rb.get());
    bi.inWorld = false;
    rays_.bodiesChanged();
}

void ColliderPlacement::pollCollider(Collider& c, bool reresolve) {
    ColliderImpl& ci = *c.impl();
    Transform* parent = c.transform().parent();
    if (reresolve || !ci.resolved || parent != ci.parent) {
        Rigidbody* body = c.gameObject().getInParent<Rigidbody>();
        ci.parent = parent;
        ci.resolved = true;
        if (body != ci.body) {
            // Must run while ci.body still names the old body, since unplace edits that body's
            // compound and list.
            unplace(c);
            ci.body = body;
        }
    }
    if (!c.isActiveAndEnabled()) {
        unplace(c);
        return;
    }
    // A body's children follow it through their pose relative to it: of their world pose
    // only the scale counts, unless they have to be placed anew.
    const bool onBody = ci.placement == Placement::Child || ci.placement == Placement::BodyTrigger;
    ObjectPose pose;
    if (onBody) pose.scale = ObjectPose::scaleOf(c.transform());
    else pose = ObjectPose::of(c.transform());
    const ColliderState s = ci.capture(pose.scale);
    // A difference in any captured field, even friction or layer, takes the collider out and
    // places it anew. onBody was read before this, so a collider just taken off its body gets a
    // full world pose below, not the one that holds just a scale.
    if (ci.placement != Placement::Out && !(s == ci.state)) unplace(c);
    if (ci.placement == Placement::Out) place(c, s, onBody ? ObjectPose::of(c.transform()) : pose);
    else followTransform(c, pose);
}

void ColliderPlacement::place(Collider& c, const ColliderState& s, const ObjectPose& pose) {
    ColliderImpl& ci = *c.impl();
    Rigidbody* body = ci.body;
    if (body && !body->impl()->active) return; // waits for its body
    // The shape outlives unplace, so a new centre, layer, friction or trigger flag reuses it,
    // while a new type, size, scale or mesh builds another.
    if (!ci.shapeBuilt || !s.sameShape(ci.shapeState)) ci.buildShape(s);
    // Without a shape the collider stays Out, and the next sync tries again.
    if (!ci.shape) return;
    ci.state = s;
    ci.layer = s.layer;
    const bool isMesh = ci.type == ColliderImpl::Type::Mesh;
    if (body) ci.rel = ci.relativeTo(*body);
    if (body && !s.trigger && !isMesh) {
        BodyImpl& bi = *body->impl();
        // The child count before adding is the new child's index, and the push onto solids gives
        // the collider the same index there. unplace and rebuild depend on the two matching.
        ci.child = bi.compound.getNumChildShapes();
        bi.compound.addChildShape(bodyFrame(*body) * ci.rel, ci.shape.get());
        bi.solids.push_back(&c);
        bi.dirty = true;
        ci.placement = Placement::Child;
        pending_ = true;
        return;
    }
    if (body && s.trigger && !isMesh) {
        BodyImpl& bi = *body->impl();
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
    // The proxy names the body even for a mesh, which Bullet itself sees as a separate static
    // object.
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
    rays_.staticsChanged(c);
    // One bit stands for each layer: layer 3 enters as group 8. The layer must lie in 0 to 31 for
    // the shift to be defined.
    world_.addCollisionObject(&o, int(1u << s.layer), int(physics_.layerMask(s.layer)));
    // Asleep means inactive to Bullet, whose stock dispatcher skips a pair when both sides are
    // inactive.
    o.forceActivationState(ISLAND_SLEEPING);
    pending_ = true;
}

// Undoes place according to the recorded placement and does nothing for a collider already out.
// Shape and collision object are kept for the next placement.
void ColliderPlacement::unplace(Collider& c) {
    ColliderImpl& ci = *c.impl();
    switch (ci.placement) {
    case Placement::Out: return;
    case Placement::Static:
        world_.removeCollisionObject(ci.object.get());
        rays_.staticsChanged(c);
        break;
    case Placement::BodyTrigger: {
        BodyImpl& bi = *ci.body->impl();
        // Bullet moves the last child into the hole; mirror that in the trigger list.
        bi.triggerShape.removeChildShapeByIndex(ci.child);
        swapRemove(bi.triggers, ci.child);
        // With four triggers, removing child 1 moves child 3 into its slot, so that collider's
        // index becomes 1. Removing child 3 itself leaves three, 3 < 3 fails, and there is no
        // index to mend.
        if (ci.child < static_cast<int>(bi.triggers.size())) bi.triggers[ci.child]->impl()->child = ci.child;
        ci.child = -1;
        bi.triggersDirty = true;
        break;
    }
    case Placement::Child: {
        BodyImpl& bi = *ci.body->impl();
        // Bullet moves the last child into the hole; mirror that in the collider list.
        bi.compound.removeChildShapeByIndex(ci.child);
        swapRemove(bi.solids, ci.child);
        if (ci.child < static_cast<int>(bi.solids.size())) bi.solids[ci.child]->impl()->child = ci.child;
        ci.child = -1;
        // The next sync rebuilds an active body, so its bounds, friction and mass match the
        // children that remain.
        bi.dirty = true;
        break;
    }
    }
    ci.placement = Placement::Out;
    pending_ = true;
}

void ColliderPlacement::followTransform(Collider& c, const ObjectPose& pose) {
    ColliderImpl& ci = *c.impl();
    if (ci.placement == Placement::Static) {
        if (pose.position == ci.lastPosition && pose.rotation == ci.lastRotation) return;
        ci.lastPosition = pose.position;
        ci.lastRotation = pose.rotation;
        ci.object->setWorldTransform(ci.worldPose(pose));
        // The broadphase still holds the box of the old pose, and queries made before the next
        // step would search there.
        world_.updateSingleAabb(ci.object.get());
        rays_.staticsChanged(c);
        return;
    }
    // A collider on the body's own object cannot move against it.
    if (&c.gameObject() == &ci.body->gameObject()) return;
    // For a collider on a body, pose carries just the scale, so the offset is computed afresh
    // instead of being taken from it.
    btTransform rel = ci.relativeTo(*ci.body);
    if (rel == ci.rel) return;
    ci.rel = rel;
    // The child moves in place without marking the body dirty, so the body is not taken out of the
    // world for it.
    if (ci.placement == Placement::Child) ci.body->impl()->compound.updateChildTransform(ci.child, bodyFrame(*ci.body) * rel);
    if (ci.placement == Placement::BodyTrigger)
        ci.body->impl()->triggerShape.updateChildTransform(ci.child, bodyFrame(*ci.body) * rel);
}

void ColliderPlacement::bodyAdded(Rigidbody& b) {
    // Bullet's body origin is the centre of mass, not the object's origin: an unrotated object at
    // (0, 2, 0) with its centre of mass at (0, 0.5, 0) puts the body at (0, 2.5, 0).
    b.impl()->rb->setWorldTransform(toBt(b.transform().position(), b.transform().rotation()) * translation(b.centerOfMass()));
    applyMass(b);
    // Colliders may have resolved to a body further up, or to none, before this one came.
    reresolve_ = true;
    pending_ = true;
}

void ColliderPlacement::bodyRemoved(Rigidbody& b) {
    // Its colliders (and meshes it carried) leave and look for their body again.
    for (Collider* c : colliders_)
        if (c->impl()->body == &b) {
            unplace(*c);
            c->impl()->body = nullptr;
            c->impl()->resolved = false;
        }
    takeOut(b);
    rays_.bodiesChanged();
    reresolve_ = true;
    pending_ = true;
}

void ColliderPlacement::takeOut(Rigidbody& b) {
    BodyImpl& bi = *b.impl();
    // inWorld and triggersInWorld guard the removals, so a call for a body already out does
    // nothing.
    if (bi.inWorld) world_.removeRigidBody(bi.rb.get());
    bi.inWorld = false;
    removeTriggers(b);
}

void ColliderPlacement::prepare(Rigidbody& b) {
    syncIfPending();
    BodyImpl& bi = *b.impl();
    // Nothing here marks a write to mass or useGravity as pending, so the sync above may not have
    // run; this comparison catches such a write.
    if (bi.appliedMass != b.mass || bi.appliedGravity != b.useGravity) applyMass(b);
}

void ColliderPlacement::kinematicChanged(Rigidbody& b) {
    BodyImpl& bi = *b.impl();
    btRigidBody& rb = *bi.rb;
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
    int flags = rb.getCollisionFlags();
    rb.setCollisionFlags(b.isKinematic() ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                         : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    applyMass(b);
    // Bullet derives kinematic velocity from the step between interpolation pose and world pose;
    // making them equal starts it at zero.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rays_.bodiesChanged();
    // Re-adding lets the pair filter judge the body's pairs afresh.
    if (bi.inWorld) {
        world_.removeRigidBody(&rb);
        addBodyToWorld(b);
    }
}

void ColliderPlacement::shapeChanged(Rigidbody& b) {
    // The body's origin depends on the centre of mass, so the pose is pushed again even if the
    // object stood still.
    b.impl()->dirty = true;
    b.impl()->posePending = true;
    pending_ = true;
}

void ColliderPlacement::applyMass(Rigidbody& b) {
    BodyImpl& bi = *b.impl();
    btRigidBody& rb = *bi.rb;
    bi.appliedMass = b.mass;
    bi.appliedGravity = b.useGravity;
    if (b.isKinematic()) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Zero mass marks a body static; a kinematic one must stay in the moving list.
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        // Bullet treats zero mass as static, so a mass of zero or below becomes 0.000001 and the
        // body stays dynamic.
        float m = std::max(b.mass, 1e-6f);
        rb.setMassProps(m, bi.inertia(m));
    }
    rb.updateInertiaTensor();
    // Set after the mass because Bullet stores gravity as a force: an acceleration of 10 on mass 2
    // is kept as 20.
    rb.setGravity(b.useGravity && !b.isKinematic() ? toBt(physics_.gravity()) : btVector3(0, 0, 0));
}

void ColliderPlacement::rebuild(Rigidbody& b) {
    BodyImpl& bi = *b.impl();
    btRigidBody& rb = *bi.rb;
    // The body leaves before its shape changes, so pairs and contacts found with the old shape go
    // with it. addBodyToWorld brings it back.
    if (bi.inWorld) world_.removeRigidBody(&rb);
    bi.inWorld = false;
    const btTransform frame = bodyFrame(b);
    // Passing false skips the bounds update per child; one recalculation after the loop covers
    // them together.
    for (std::size_t i = 0; i < bi.solids.size(); ++i)
        bi.compound.updateChildTransform(static_cast<int>(i), frame * bi.solids[i]->impl()->rel, false);
    bi.compound.recalculateLocalAabb();
    for (std::size_t i = 0; i < bi.triggers.size(); ++i)
        bi.triggerShape.updateChildTransform(static_cast<int>(i), frame * bi.triggers[i]->impl()->rel, false);
    bi.triggerShape.recalculateLocalAabb();
    const bool empty = bi.solids.empty();
    rb.setCollisionShape(empty ? static_cast<btCollisionShape*>(&bi.empty) : &bi.compound);
    float friction = 0, bounciness = 0;
    for (Collider* c : bi.solids) {
        // One Bullet body has one friction and one restitution, so the children's values are
        // averaged: 0.2 and 0.6 give 0.4.
        friction += c->impl()->state.friction;
        bounciness += c->impl()->state.bounciness;
    }
    if (!empty) {
        rb.setFriction(friction / bi.solids.size());
        rb.setRestitution(bounciness / bi.solids.size());
    }
    applyMass(b);
    bi.dirty = false;
    addBodyToWorld(b);
}

// The body's filter is the union over its solid children: layers 0 and 3 make group 1 | 8 = 9.
// Without solids, group and mask are both 0.
void ColliderPlacement::addBodyToWorld(Rigidbody& b) {
    BodyImpl& bi = *b.impl();
    std::uint32_t group = 0, mask = 0;
    for (Collider* c : bi.solids) {
        group |= 1u << c->impl()->layer;
        mask |= physics_.layerMask(c->impl()->layer);
    }
    world_.addRigidBody(bi.rb.get(), int(group), int(mask));
    bi.inWorld = true;
}

void ColliderPlacement::pushPose(Rigidbody& b) {
    BodyImpl& bi = *b.impl();
    btRigidBody& rb = *bi.rb;
    const Transform& t = b.transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    const btTransform toCom = translation(b.centerOfMass());
    // A pose that differs from the one last recorded counts as set from outside and is written
    // through directly, ahead of any requested move.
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
    // The half that was not requested keeps the object's present value, so a move of position
    // alone leaves the rotation as it is.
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

void ColliderPlacement::addTriggers(Rigidbody& b) {
    BodyImpl& bi = *b.impl();
    // Removing first lets refreshFilters call this for a trigger object that is already in the
    // world.
    removeTriggers(b);
    bi.triggersDirty = false;
    if (bi.triggers.empty()) return;
    bi.triggerShape.recalculateLocalAabb();
    bi.triggerObject.setCollisionShape(&bi.triggerShape);
    bi.triggerObject.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The trigger children use the same frame as the solid ones, so sharing the body's transform
    // lines both compounds up.
    bi.triggerObject.setWorldTransform(bi.rb->getWorldTransform());
    std::uint32_t group = 0, mask = 0;
    for (Collider* c : bi.triggers) {
        group |= 1u << c->impl()->layer;
        mask |= physics_.layerMask(c->impl()->layer);
    }
    world_.addCollisionObject(&bi.triggerObject, int(group), int(mask));
    // The trigger object stays active while its body sleeps, so Bullet does not drop its pairs as
    // inactive.
    bi.triggerObject.forceActivationState(DISABLE_DEACTIVATION);
    bi.triggersInWorld = true;
}

void ColliderPlacement::removeTriggers(Rigidbody& b) {
    BodyImpl& bi = *b.impl();
    if (bi.triggersInWorld) world_.removeCollisionObject(&bi.triggerObject);
    bi.triggersInWorld = false;
}

// Bullet takes group and mask when an object enters, so a changed layer matrix needs removal and
// re-entry. Static colliders are re-entered one by one, children through their body or its trigger
// object.
void ColliderPlacement::refreshFilters() {
    filtersDirty_ = false;
    for (Collider* c : colliders_) {
        ColliderImpl& ci = *c->impl();
        if (ci.placement != Placement::Static) continue;
        world_.removeCollisionObject(ci.object.get());
        world_.addCollisionObject(ci.object.get(), int(1u << ci.layer), int(physics_.layerMask(ci.layer)));
        ci.object->forceActivationState(ISLAND_SLEEPING);
    }
    for (Rigidbody* b : bodies_) {
        if (b->impl()->triggersInWorld) addTriggers(*b);
        if (!b->impl()->inWorld) continue;
        world_.removeRigidBody(b->impl()->rb.get());
        addBodyToWorld(*b);
    }
}
