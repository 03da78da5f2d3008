#pragma once
#include <memory>
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

struct RigidbodyConstraints {
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
};

class PhysicsWorld;
struct BodyImpl;

/// A simulated body. The colliders on its object and children form its shape.
/// Continuous forces accumulate and are integrated by the next world step. Setting the
/// transform teleports the body at the next step. Bodies never sleep. Forces and velocity
/// changes do nothing while the body is kinematic or inactive.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;          ///< kg
    float drag = 0;          ///< per second: each step v *= 1 / (1 + drag h), before the step's forces
    float angularDrag = 0.05f; ///< as drag, for the angular velocity
    bool useGravity = true;

    bool isKinematic() const { return kinematic_; }
    /// Kinematic bodies stay frozen where they are; switching back restores dynamics.
    void setKinematic(bool k);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const; ///< radians per second, world axes
    void setAngularVelocity(const Vec3& w);
    /// Velocity of the body at a world point.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    /// Centre of mass in metres along the body's axes from its object's origin (shapes are
    /// offset against it; the transform still reports the object's origin).
    Vec3 centerOfMass() const { return com_; }
    void setCenterOfMass(const Vec3& local);
    Vec3 worldCenterOfMass() const;

    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(const RigidbodyConstraints& c);
    void freezeRotation(bool f);

    void addForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localF, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& t, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& localT, ForceMode mode = ForceMode::Force);
    /// Moves a body through the physics, applied at the next step: a kinematic body sweeps
    /// there (it pushes what it meets), a dynamic one is placed there.
    void movePosition(const Vec3& p);
    void moveRotation(const Quat& q);

    /// Pose of the body's object as the simulation has it.
    Vec3 position() const;
    Quat rotation() const;

    void onCreate() override;
    void onDestroy() override;

    BodyImpl* impl() const { return impl_.get(); }

private:
    friend class PhysicsWorld;
    /// Brings the body up to date; true when forces may act on it.
    bool simulated();
    std::unique_ptr<BodyImpl> impl_;
    bool kinematic_ = false;
    Vec3 com_{0};
    RigidbodyConstraints constraints_;
};
