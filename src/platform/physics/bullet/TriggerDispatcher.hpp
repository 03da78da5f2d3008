#pragma once
// Platform-internal: Bullet's dispatcher, except for pairs with a trigger in them. A trigger
// only needs to know whether it touches something, yet Bullet keeps contact manifolds for it
// and runs its penetration solver for every volume a car sits inside: in a crowded race those
// were the costliest pairs of the step. Here each such pair is answered from its leaf shapes
// (compound children or the single shape): bounds first, then separating axes for boxes and
// mesh triangles, a capsule's core segment against boxes, and the distance of the convex
// cores for the other shapes. An object's leaves
// are gathered once a step, however many pairs it is in.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <vector>

class Collider;
class PhysicsWorld;

class TriggerDispatcher : public btCollisionDispatcher {
public:
    struct Touching {
        Collider* a;
        Collider* b;
    };

    /// Leaves closer than `slack` touch.
    TriggerDispatcher(btCollisionConfiguration* config, const PhysicsWorld& world, float slack);

    /// Starts a step: no touching trigger leaves yet, no leaves gathered.
    void beginStep();
    const std::vector<Touching>& touching() const { return touching_; }

private:
    struct Leaf {
        const btCollisionShape* shape;
        btTransform pose;
        Collider* collider;
        int layer;
        btVector3 lo, hi; ///< bounds, grown by the slack
    };

    struct Range {
        std::size_t first, count;
    };

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    void testPair(btCollisionObject& a, btCollisionObject& b);
    /// The object's leaves in `leaves_`, gathered at its first pair of the step.
    Range leavesOf(btCollisionObject& o);
    bool leavesTouch(const Leaf& a, const Leaf& b) const;
    bool convexTouch(const btCollisionShape& a, const btTransform& pa, const btCollisionShape& b, const btTransform& pb) const;
    bool capsuleTouchesBox(const btCollisionShape& capsule, const btTransform& pc, const btCollisionShape& box,
                           const btTransform& pb) const;
    bool meshTouch(const Leaf& convex, const Leaf& mesh) const;

    const PhysicsWorld& world_;
    float slack_;
    std::vector<Touching> touching_;
    // An object gathered this step carries the step's stamp and its index in `ranges_` (in
    // Bullet's spare user fields, which nothing else uses).
    int stamp_ = 0;
    std::vector<Range> ranges_;
    std::vector<Leaf> leaves_;
};
