/*
 * Checks that creating a second PhysicsWorld leaves Bullet's global callbacks alone. The first
 * world has to install them, the test then swaps in its own functions as markers, and a later
 * world must not replace those.
 */
#include <gtest/gtest.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include "platform/physics/bullet/PhysicsWorld.hpp"

namespace {
bool anyPair(const btCollisionShape*, const btCollisionShape*) { return true; }
btScalar zero(const btCollisionObject*, const btCollisionObject*) { return 0; }
} // namespace

// Bullet's callbacks belong to the whole process: the first world sets them, later worlds
// (every race and every test makes one) write none of them again.
TEST(BulletCallbacksTest, SetByTheFirstWorldOnly) {
    { PhysicsWorld first; }
    // Read after the first world is gone, so the callbacks must outlive it. The values are also
    // kept for putting back at the end.
    const btShapePairCallback child = gCompoundChildShapePairCallback, childOfCompound = gCompoundCompoundChildShapePairCallback;
    const CalculateCombinedCallback friction = gCalculateCombinedFrictionCallback, restitution = gCalculateCombinedRestitutionCallback;
    ASSERT_NE(child, nullptr);
    ASSERT_NE(childOfCompound, nullptr);

    gCompoundChildShapePairCallback = gCompoundCompoundChildShapePairCallback = anyPair;
    gCalculateCombinedFrictionCallback = gCalculateCombinedRestitutionCallback = zero;
    { PhysicsWorld later; }
    // Failures here do not end the test, so the restoring below still runs.
    EXPECT_EQ(gCompoundChildShapePairCallback, anyPair);
    EXPECT_EQ(gCompoundCompoundChildShapePairCallback, anyPair);
    EXPECT_EQ(gCalculateCombinedFrictionCallback, zero);
    EXPECT_EQ(gCalculateCombinedRestitutionCallback, zero);

    // The globals outlive this test, and later tests in the same process need the real callbacks
    // back.
    gCompoundChildShapePairCallback = child;
    gCompoundCompoundChildShapePairCallback = childOfCompound;
    gCalculateCombinedFrictionCallback = friction;
    gCalculateCombinedRestitutionCallback = restitution;
}
