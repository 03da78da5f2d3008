/*
 * Pins down the geometric conventions of the scene transforms with hand-computed poses. Euler
 * angles are turned into quaternions and read back first, then the same rotations are used through
 * game objects: parent and child poses, moving, turning, and looking up children by path. Expected
 * vectors are compared with a tolerance, because the results come from float arithmetic.
 */
#include <gtest/gtest.h>
#include "platform/scene/Scene.hpp"
#include "support/ExpectVec.hpp"

TEST(Transform, EulerConventionTable) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
        Vec3 up;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},   // positive yaw turns +Z toward +X
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // positive pitch points the nose down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // positive roll turns +X toward +Y
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}}, // pitch applied before yaw
    };
    // Up is checked as well as forward because a roll about +Z leaves forward unchanged. In the
    // last row the pitch carries up to +Z, and the yaw then carries it on to +X.
    for (const auto& c : cases) {
        Quat q = Math::euler(c.euler);
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectNear(q * Math::Forward, c.forward);
        expectNear(q * Math::Up, c.up);
    }
}

TEST(Transform, EulerReadBackInRange) {
    const Vec3 angles[] = {{10, 20, 30}, {-10, -20, -30}, {350, 200, 5}, {0, 359.5f, 0}, {80, 45, 170}};
    for (Vec3 a : angles) {
        // The angles need not come back as they went in, so the test asks for a range of 0 up to
        // but not including 360, and for the same rotation.
        Vec3 back = Math::eulerAngles(Math::euler(a));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same rotation, whatever representation comes back.
        EXPECT_LT(Math::angle(Math::euler(back), Math::euler(a)), 0.05f);
    }
    // Negative angles come back with 360 added: -10 becomes 350, -20 becomes 340, -30 becomes 330.
    Vec3 b = Math::eulerAngles(Math::euler({-10, -20, -30}));
    expectNear(b, {350, 340, 330}, 1e-2f);
}

TEST(Transform, ParentChildWorldPose) {
    Scene s;
    GameObject& parent = s.create("parent");
    GameObject& child = s.create("child", &parent.transform);
    parent.transform.localPosition = {10, 0, 0};
    parent.transform.setLocalEulerAngles({0, 90, 0});
    parent.transform.localScale = Vec3{2};
    child.transform.localPosition = {0, 0, 1};
    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the yaw of 90 turns
    // it to (2, 0, 0), and the parent's position gives (12, 0, 0).
    expectNear(child.transform.position(), {12, 0, 0});
    expectNear(child.transform.forward(), {1, 0, 0});
    expectNear(child.transform.inverseTransformPoint(child.transform.position()), {0, 0, 0});

    // Setting a world position solves for the local one: 5 above the parent, divided by its scale
    // of 2, is 2.5.
    child.transform.setPosition({10, 5, 0});
    expectNear(child.transform.localPosition, {0, 2.5f, 0});

    // Re-parenting keeps the world pose by default.
    child.transform.setParent(nullptr);
    expectNear(child.transform.position(), {10, 5, 0});
    expectNear(child.transform.forward(), {1, 0, 0});
    EXPECT_EQ(parent.transform.childCount(), 0);
}

TEST(Transform, LookAtRotateTranslate) {
    Scene s;
    GameObject& g = s.create("g");
    g.transform.lookAt({5, 0, 0});
    expectNear(g.transform.forward(), {1, 0, 0});
    g.transform.translate({0, 0, 2}); // along its own forward
    expectNear(g.transform.position(), {2, 0, 0});
    g.transform.translate({0, 0, 2}, Space::World);
    expectNear(g.transform.position(), {2, 0, 2});
    // Without a Space argument the turn is about the object's own axes: facing +X, a yaw of 90
    // ends at -Z. The next call undoes it about the world's up axis.
    g.transform.rotate({0, 90, 0});
    expectNear(g.transform.forward(), {0, 0, -1});
    g.transform.rotate(Math::Up, -90, Space::World);
    expectNear(g.transform.forward(), {1, 0, 0});
}

TEST(Transform, FindByPath) {
    Scene s;
    GameObject& a = s.create("a");
    GameObject& b = s.create("b", &a.transform);
    GameObject& c = s.create("c", &b.transform);
    EXPECT_EQ(a.transform.find("b/c"), &c.transform);
    // A path starts at the direct children, so the grandchild is not found by its bare name.
    EXPECT_EQ(a.transform.find("c"), nullptr);
    EXPECT_TRUE(c.transform.isChildOf(a.transform));
    EXPECT_EQ(c.transform.root(), &a.transform);
}
