#pragma once
// Platform-internal: the Bullet side of a Rigidbody.
#include <cstddef>
#include <memory>
#include <vector>
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/bullet/BulletMath.hpp"
#include "platform/physics/bullet/PhysicsProxy.hpp"

class Collider;
class PhysicsWorld;

struct BodyImpl {
    BodyImpl();
    ~BodyImpl();
    BodyImpl(const BodyImpl&) = delete;
    BodyImpl& operator=(const BodyImpl&) = delete;

    /// Inertia of the solid colliders for a mass: each child's own inertia, shared out by
    /// volume and moved to the centre of mass; principal axes taken as the body's axes.
    btVector3 inertia(float mass) const;
    /// The carried triggers follow the body to where Bullet has it.
    void placeTriggers() {
        if (triggersInWorld) triggerObject.setWorldTransform(rb->getWorldTransform());
    }

    btEmptyShape empty;                ///< stands in while the body has no solid collider
    btCompoundShape compound{false};   ///< few children: a linear scan beats a tree
    std::unique_ptr<btRigidBody> rb;
    PhysicsProxy proxy;
    PhysicsWorld* world = nullptr;
    std::size_t index = 0;             ///< position in the world's body list
    std::vector<Collider*> solids;     ///< compound children, in child order
    std::vector<Collider*> triggers;   ///< trigger colliders carried by the body, in child order
    /// The carried triggers as one collision object following the body: one set of bounds to
    /// keep up and one broadphase entry, however many triggers the body has.
    btCompoundShape triggerShape{false};
    btCollisionObject triggerObject;
    PhysicsProxy triggerProxy;
    bool triggersInWorld = false;
    bool triggersDirty = false;        ///< children came or went: re-add with the new filter
    bool active = false;               ///< isActiveAndEnabled at the last poll
    bool inWorld = false;
    bool dirty = true;                 ///< compound, mass or filter must be rebuilt
    bool posePending = true;           ///< push the transform whatever it reads
    bool moved = false;                ///< a kinematic move happened this step
    bool moveToPosition = false, moveToRotation = false;
    Vec3 movePosition{0};
    Quat moveRotation = Math::Identity;
    Vec3 lastPosition{0};              ///< transform pose pushed or written back last
    Quat lastRotation = Math::Identity;
    Vec3 preStepVelocity{0};
    float appliedMass = -1;
    bool appliedGravity = true;
};

/// The body's object in the frame Bullet moves, which sits at the centre of mass.
inline btTransform bodyFrame(const Rigidbody& b) { return translation(-b.centerOfMass()); }
