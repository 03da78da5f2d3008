#pragma once
// Platform-internal: Bullet's dispatcher, except for pairs with a trigger in them. A trigger
// only needs to know whether it touches something, yet Bullet keeps contact manifolds for it
// and runs its penetration solver for every volume a car sits inside: in a crowded race those
// were the costliest pairs of the step. Here each such pair is answered from its leaf shapes
// (compound children or the single shape): bounds first, then the distance of the convex
// cores, and for meshes the triangles under the leaf's bounds.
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

    /// Starts the list of a step's touching trigger leaves.
    void clearTouching() { touching_.clear(); }
    const std::vector<Touching>& touching() const { return touching_; }

private:
    struct Leaf {
        const btCollisionShape* shape;
        btTransform pose;
        Collider* collider;
        int layer;
        btVector3 lo, hi; ///< bounds, grown by the slack
    };

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    void testPair(const btCollisionObject& a, const btCollisionObject& b);
    void gatherLeaves(const btCollisionObject& o, std::vector<Leaf>& out) const;
    bool leavesTouch(const Leaf& a, const Leaf& b) const;
    bool convexTouch(const btCollisionShape& a, const btTransform& pa, const btCollisionShape& b, const btTransform& pb) const;
    bool meshTouch(const Leaf& convex, const Leaf& mesh) const;

    const PhysicsWorld& world_;
    float slack_;
    std::vector<Touching> touching_;
    std::vector<Leaf> leavesA_, leavesB_; ///< scratch of one pair
};
