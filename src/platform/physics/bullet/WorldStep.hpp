#pragma once
// Platform-internal: one step of the simulated world.
#include <vector>
#include "platform/core/Math.hpp"

class btDiscreteDynamicsWorld;
class Collider;
class ContactTracker;
class RayTargets;
class Rigidbody;
class TriggerDispatcher;

/// Advances Bullet by one engine step, once the world is up to date with the scene: drag
/// first, then the step itself, then the bodies' poses back to their transforms and what
/// touches to the contact tracker, which delivers the trigger and collision events.
class WorldStep {
public:
    WorldStep(btDiscreteDynamicsWorld& world, TriggerDispatcher& dispatcher, ContactTracker& contacts,
              const std::vector<Rigidbody*>& bodies, RayTargets& rays);

    void run(float h);
    /// Brings the broadphase bounds of the bodies moved by the last step up to date, for
    /// overlap queries between steps.
    void refreshBroadphase();
    /// Velocity of a collider's body as it was when this step's contacts were found.
    Vec3 contactVelocity(const Collider& c) const;

private:
    void applyDrag(float h);
    void writeBack();

    btDiscreteDynamicsWorld& world_;
    TriggerDispatcher& dispatcher_;
    ContactTracker& contacts_;
    const std::vector<Rigidbody*>& bodies_;
    RayTargets& rays_;
    bool aabbsStale_ = false;
};
