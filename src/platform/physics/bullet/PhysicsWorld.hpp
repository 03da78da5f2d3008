#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/physics/bullet/ColliderPlacement.hpp"
#include "platform/physics/bullet/RayTargets.hpp"
#include "platform/physics/bullet/WorldStep.hpp"
#include "platform/scene/Subsystem.hpp"

class btBroadphaseInterface;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;
class Collider;
class ContactTracker;
class Rigidbody;
class TriggerDispatcher;

/// The simulated world of the engine (`Engine::current().system<PhysicsWorld>()`), made when
/// the first body or collider appears. It owns the Bullet world, the registered colliders and
/// bodies and the layer rules, and hands the work to its parts: each step the placement
/// brings Bullet up to date with the scene (activity, shapes, transforms game code moved),
/// then the step advances it, writes the bodies' poses back and delivers trigger and
/// collision events; the ray targets answer what rays are tested against. Game code talks to
/// Physics, Rigidbody and the colliders; only the platform layer calls the registration
/// members.
class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the current engine, if it has one; cheap (the engine keeps the last answer),
    /// as queries run many times a step.
    static PhysicsWorld* current();

    void beginFrame(double frameSeconds) override;
    void afterStep(float stepSeconds) override;
    void sceneUnloading(Scene& scene) override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layersCollide(int a, int b) const { return (layerMask(a) >> (b & 31)) & 1u; }
    /// The layers a layer collides with, one bit each.
    std::uint32_t layerMask(int layer) const { return layerMasks_[layer & 31]; }

    /// Brings Bullet up to date when bodies or colliders were added, removed or reshaped since
    /// the last step, so that queries and forces see them at once.
    void syncIfPending() { placement_.syncIfPending(); }
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    /// Brings the broadphase bounds of the bodies moved by the last step up to date, for
    /// overlap queries between steps.
    void refreshBroadphase() { step_.refreshBroadphase(); }

    /// What rays are tested against, brought up to date.
    const RayTargets& rayTargets() {
        rays_.refresh();
        return rays_;
    }

    // Registration, called by the components.
    void add(Collider& c);
    void remove(Collider& c, bool notify = true);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    /// Mass, gravity and pending structure up to date before a force or a read.
    void prepare(Rigidbody& b) { placement_.prepare(b); }
    void kinematicChanged(Rigidbody& b) { placement_.kinematicChanged(b); }
    void shapeChanged(Rigidbody& b) { placement_.shapeChanged(b); }

private:
    // Declared in construction order: the world goes first on destruction.
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<TriggerDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<ContactTracker> contacts_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::array<std::uint32_t, 32> layerMasks_;
    Vec3 gravity_{0, -9.81f, 0};
    std::uint32_t nextColliderId_ = 1;
    Scene* unloading_ = nullptr;
    RayTargets rays_{colliders_, bodies_};
    ColliderPlacement placement_{*world_, *this, colliders_, bodies_, rays_};
    WorldStep step_{*world_, *dispatcher_, *contacts_, bodies_, rays_};
};
