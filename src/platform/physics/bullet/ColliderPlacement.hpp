#pragma once
// Platform-internal: how colliders are put into the Bullet world.
#include <vector>

class btDiscreteDynamicsWorld;
class Collider;
class PhysicsWorld;
class RayTargets;
class Rigidbody;
struct ColliderState;
struct ObjectPose;

/// Keeps Bullet in step with the scene's colliders and bodies. A collider stands on its own
/// as a static object (or trigger), or belongs to the body above it: a solid one as a child
/// of the body's compound shape, a trigger as a child of the one trigger object the body
/// carries. When a collider changes, moves or finds another body it is taken out and placed
/// again; a body whose children changed is rebuilt (shape, friction, mass) and re-entered.
class ColliderPlacement {
public:
    /// For the world's registered colliders and bodies.
    ColliderPlacement(btDiscreteDynamicsWorld& world, const PhysicsWorld& physics, const std::vector<Collider*>& colliders,
                      const std::vector<Rigidbody*>& bodies, RayTargets& rays);

    /// Brings Bullet up to date with the scene: activity, which body each collider belongs to,
    /// shapes, masses, and the poses game code set.
    void sync();
    void syncIfPending() {
        if (pending_) sync();
    }
    /// A collider came: the next sync places it.
    void colliderAdded() { pending_ = true; }
    /// Which layers collide changed: everything enters the broadphase again with its new filter.
    void filtersChanged() {
        filtersDirty_ = true;
        pending_ = true;
    }
    /// Takes a collider out of Bullet; it stays registered, and the next sync may place it again.
    void unplace(Collider& c);

    /// A registered body starts where its object stands.
    void bodyAdded(Rigidbody& b);
    /// A body leaves: its colliders leave with it and look for their body again.
    void bodyRemoved(Rigidbody& b);
    /// Takes a body and the triggers it carries out of Bullet.
    void takeOut(Rigidbody& b);
    /// Mass, gravity and pending structure up to date before a force or a read.
    void prepare(Rigidbody& b);
    void kinematicChanged(Rigidbody& b);
    void shapeChanged(Rigidbody& b);
    /// Mass, inertia and gravity from the body's fields and its solid children.
    void applyMass(Rigidbody& b);

private:
    void pollBody(Rigidbody& b);
    void pollCollider(Collider& c, bool reresolve);
    void place(Collider& c, const ColliderState& s, const ObjectPose& pose);
    void followTransform(Collider& c, const ObjectPose& pose);
    void rebuild(Rigidbody& b);
    void addBodyToWorld(Rigidbody& b);
    void pushPose(Rigidbody& b);
    /// (Re)enters the body's trigger object with the filter its children's layers make.
    void addTriggers(Rigidbody& b);
    void removeTriggers(Rigidbody& b);
    void refreshFilters();

    btDiscreteDynamicsWorld& world_;
    const PhysicsWorld& physics_;
    const std::vector<Collider*>& colliders_;
    const std::vector<Rigidbody*>& bodies_;
    RayTargets& rays_;
    bool pending_ = false;   ///< something changed since the last sync
    bool reresolve_ = false; ///< a body came or went: every collider looks for its body again
    bool filtersDirty_ = false;
};
