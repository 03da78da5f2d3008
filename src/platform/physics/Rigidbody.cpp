/*
 * Gives game code a body whose state lives in a Bullet rigid body owned by BodyImpl. Creation
 * registers it with the engine's PhysicsWorld if there is one; until then the calls work on the
 * unattached Bullet body or the transform. Reads first let the world apply pending changes, and
 * forces and velocity changes pass through simulated(), which prepares the body and refuses
 * kinematic or inactive ones. Bullet's frame sits at the centre of mass, so positions are
 * converted by com_.
 */
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/bullet/BodyImpl.hpp"
#include "platform/physics/bullet/BulletMath.hpp"
#include "platform/physics/bullet/PhysicsWorld.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace {
// Frozen axes become 0 and free ones 1: freezing only y gives (1, 0, 1).
btVector3 factors(bool x, bool y, bool z) { return btVector3(x ? 0 : 1, y ? 0 : 1, z ? 0 : 1); }
} // namespace

Rigidbody::Rigidbody() : impl_(std::make_unique<BodyImpl>()) {}

// Covers a body still registered when it is destroyed. impl_ is alive here, since members are
// destroyed after this body has run.
Rigidbody::~Rigidbody() {
    if (impl_->world) impl_->world->remove(*this);
}

void Rigidbody::onCreate() {
    if (Engine::exists()) Engine::current().system<PhysicsWorld>().add(*this);
}

void Rigidbody::onDestroy() {
    if (impl_->world) impl_->world->remove(*this);
}

// Prepares the body before answering, so that a force applied next meets an up-to-date body.
bool Rigidbody::simulated() {
    if (impl_->world) impl_->world->prepare(*this);
    return !kinematic_ && isActiveAndEnabled();
}

void Rigidbody::setKinematic(bool k) {
    if (k == kinematic_) return;
    // Set before the world is told, so that kinematicChanged sees the new value.
    kinematic_ = k;
    if (impl_->world) impl_->world->kinematicChanged(*this);
}

Vec3 Rigidbody::velocity() const {
    if (impl_->world) impl_->world->syncIfPending();
    return toVec(impl_->rb->getLinearVelocity());
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (!simulated()) return;
    // Setting a velocity bypasses Bullet's factors, so they are applied by hand: with y frozen,
    // (3, 4, 5) becomes (3, 0, 5).
    impl_->rb->setLinearVelocity(toBt(v) * impl_->rb->getLinearFactor());
}

Vec3 Rigidbody::angularVelocity() const {
    if (impl_->world) impl_->world->syncIfPending();
    return toVec(impl_->rb->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!simulated()) return;
    impl_->rb->setAngularVelocity(toBt(w) * impl_->rb->getAngularFactor());
}

Vec3 Rigidbody::pointVelocity(const Vec3& p) const {
    if (impl_->world) impl_->world->syncIfPending();
    const btRigidBody& rb = *impl_->rb;
    // Bullet expects the offset from the centre of mass in world axes and returns v + w x r. At
    // rest with spin (0, 2, 0), a point at offset (1, 0, 0) moves at (0, 0, -2).
    return toVec(rb.getVelocityInLocalPoint(toBt(p) - rb.getCenterOfMassPosition()));
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
    com_ = local;
    if (impl_->world) impl_->world->shapeChanged(*this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (!impl_->world) return transform().position() + transform().rotation() * com_;
    impl_->world->syncIfPending();
    return toVec(impl_->rb->getCenterOfMassPosition());
}

void Rigidbody::setConstraints(const RigidbodyConstraints& c) {
    constraints_ = c;
    btRigidBody& rb = *impl_->rb;
    btVector3 linear = factors(c.freezePositionX, c.freezePositionY, c.freezePositionZ);
    btVector3 angular = factors(c.freezeRotationX, c.freezeRotationY, c.freezeRotationZ);
    rb.setLinearFactor(linear);
    rb.setAngularFactor(angular);
    // The factors only scale later forces and impulses. Motion already present along a newly
    // frozen axis would carry on if it were not removed here.
    rb.setLinearVelocity(rb.getLinearVelocity() * linear);
    rb.setAngularVelocity(rb.getAngularVelocity() * angular);
}

void Rigidbody::freezeRotation(bool f) {
    RigidbodyConstraints c = constraints_;
    c.freezeRotationX = c.freezeRotationY = c.freezeRotationZ = f;
    setConstraints(c);
}

// Force and Acceleration accumulate until the next step; Impulse and VelocityChange alter the
// velocity at once. Acceleration is multiplied by mass because Bullet divides by it again: 3 on a
// mass of 4 is applied as a force of 12.
void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
    if (!simulated()) return;
    btRigidBody& rb = *impl_->rb;
    const btVector3 v = toBt(f);
    switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(v); break;
    case ForceMode::Acceleration: rb.applyCentralForce(v * rb.getMass()); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(v); break;
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + v * rb.getLinearFactor()); break;
    }
}

void Rigidbody::addRelativeForce(const Vec3& localF, ForceMode mode) {
    addForce(rotation() * localF, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode) {
    if (!simulated()) return;
    btRigidBody& rb = *impl_->rb;
    const btVector3 v = toBt(f);
    const btVector3 arm = toBt(worldPoint) - rb.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: rb.applyForce(v, arm); break;
    case ForceMode::Acceleration: rb.applyForce(v * rb.getMass(), arm); break;
    case ForceMode::Impulse: rb.applyImpulse(v, arm); break;
    // The impulse is scaled by mass so that the linear change equals v; the arm still adds spin
    // according to the body's inertia.
    case ForceMode::VelocityChange: rb.applyImpulse(v * rb.getMass(), arm); break;
    }
}

void Rigidbody::addTorque(const Vec3& t, ForceMode mode) {
    if (!simulated()) return;
    btRigidBody& rb = *impl_->rb;
    const btVector3 v = toBt(t);
    switch (mode) {
    case ForceMode::Force: rb.applyTorque(v); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(v); break;
    case ForceMode::Acceleration: {
        // The torque that gives this angular acceleration: I_world * a.
        const btMatrix3x3& r = rb.getWorldTransform().getBasis();
        // Read from the right: turn into body axes, scale by the inertia of each axis, turn back.
        // Unrotated with inertia (2, 4, 6), an acceleration of (0, 3, 0) needs a torque of (0, 12,
        // 0).
        rb.applyTorque(r * (rb.getLocalInertia() * (r.transpose() * v)));
        break;
    }
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + v * rb.getAngularFactor()); break;
    }
}

void Rigidbody::addRelativeTorque(const Vec3& localT, ForceMode mode) {
    addTorque(rotation() * localT, mode);
}

// Only records the target, even for an inactive body; a second call before the step replaces the
// first.
void Rigidbody::movePosition(const Vec3& p) {
    impl_->moveToPosition = true;
    impl_->movePosition = p;
}

void Rigidbody::moveRotation(const Quat& q) {
    impl_->moveToRotation = true;
    impl_->moveRotation = glm::normalize(q);
}

Vec3 Rigidbody::position() const {
    if (impl_->world) impl_->world->syncIfPending();
    const btTransform& x = impl_->rb->getWorldTransform();
    // Steps back from the centre of mass to the object's origin. With com_ (0, -0.5, 0), no
    // rotation and Bullet at height 1, the object is at 1.5.
    return toVec(x.getOrigin()) - toQuat(x.getRotation()) * com_;
}

Quat Rigidbody::rotation() const {
    if (impl_->world) impl_->world->syncIfPending();
    return toQuat(impl_->rb->getWorldTransform().getRotation());
}
