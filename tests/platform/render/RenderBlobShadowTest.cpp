#include <gtest/gtest.h>
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/system/Display.hpp"
#include "support/EngineFixture.hpp"

namespace {
class RenderBlobShadowTest : public EngineFixture {
protected:
    RenderBlobShadowTest() { Display::reset(); }
    ~RenderBlobShadowTest() override { Display::reset(); }

    BlobShadow& caster(const Vec3& at) {
        GameObject& g = scene().create("Car");
        g.transform.localPosition = at;
        body = g.add<MeshRenderer>(MeshShapes::box(), Vec4{1});
        BlobShadow& b = *g.add<BlobShadow>();
        b.radius = 1;
        b.opacity = 0.6f;
        b.maxDistance = 4;
        return b;
    }
    MeshRenderer* body = nullptr;
};
} // namespace

TEST_F(RenderBlobShadowTest, WithoutGroundBelowItLiesAtTheGroundHeightAndFadesWithHeight) {
    BlobShadow& b = caster({3, 1, 7});
    b.groundHeight = -0.5f;
    BlobShadow::Placement low = b.place();
    ASSERT_TRUE(low.visible);
    EXPECT_NEAR(low.point.x, 3, 1e-6);
    EXPECT_NEAR(low.point.z, 7, 1e-6);
    EXPECT_NEAR(low.point.y, -0.5f, 0.05f);
    EXPECT_EQ(low.normal, Vec3(0, 1, 0));
    EXPECT_NEAR(low.alpha, 0.6f * (1 - 1.5f / 4), 1e-5);

    b.transform().localPosition.y = 3;
    BlobShadow::Placement high = b.place();
    ASSERT_TRUE(high.visible);
    EXPECT_LT(high.alpha, low.alpha);
    EXPECT_GT(high.radius, low.radius);

    b.transform().localPosition.y = 4;
    EXPECT_FALSE(b.place().visible); // beyond maxDistance
    b.transform().localPosition.y = -2;
    EXPECT_FALSE(b.place().visible); // sunk below the ground
}

TEST_F(RenderBlobShadowTest, NeedsAVisibleCasterAndTheQualityOption) {
    BlobShadow& b = caster({0, 0.5f, 0});
    ASSERT_TRUE(b.place().visible);

    body->castShadow = false;
    EXPECT_FALSE(b.place().visible);
    body->castShadow = true;
    body->enabled = false;
    EXPECT_FALSE(b.place().visible);
    body->enabled = true;

    // A caster on a child counts, as long as the child is active.
    GameObject& child = scene().create("Body", &b.transform());
    child.add<MeshRenderer>(MeshShapes::box(), Vec4{1});
    body->castShadow = false;
    EXPECT_TRUE(b.place().visible);
    child.setActive(false);
    EXPECT_FALSE(b.place().visible);
    child.setActive(true);

    Display::setQualityLevel(0);
    ASSERT_FALSE(Display::blobShadows());
    EXPECT_FALSE(b.place().visible);
    b.enabled = false;
    Display::setQualityLevel(2);
    EXPECT_FALSE(b.place().visible);
}

TEST_F(RenderBlobShadowTest, LiesOnTheGroundTheRayFindsAndSkipsItsOwnCar) {
    GameObject& ground = scene().create("Ground");
    ground.transform.localPosition = {0, 2, 0};
    ground.add<BoxCollider>()->size = {20, 1, 20}; // top face at y = 2.5

    // A car as the templates build it: body on the root, shadow on a child group, and a
    // collider on a sibling of the group, below the ray's start.
    GameObject& car = scene().create("Car");
    car.transform.localPosition = {1, 4, -1};
    car.add<Rigidbody>()->setKinematic(true);
    GameObject& under = scene().create("BodyCollider", &car.transform);
    under.transform.localPosition = {0, -0.5f, 0};
    under.add<BoxCollider>()->size = {2, 0.5f, 3};
    GameObject& group = scene().create("Grp_BodyPlusBlobShadow", &car.transform);
    group.add<MeshRenderer>(MeshShapes::box(), Vec4{1});
    group.add<BoxCollider>(); // inside the group's own tree
    BlobShadow& b = *group.add<BlobShadow>();
    b.maxDistance = 4;
    b.groundHeight = -100; // would be used only if the ray missed the ground
    frames(1);

    BlobShadow::Placement p = b.place();
    ASSERT_TRUE(p.visible);
    EXPECT_NEAR(p.point.y, 2.5f, 0.05f);
    EXPECT_NEAR(p.point.x, 1, 1e-4);
    EXPECT_NEAR(p.normal.y, 1, 1e-4);
    EXPECT_NEAR(p.alpha, b.opacity * (1 - 1.5f / 4), 0.01f);

    ground.transform.setLocalEulerAngles({0, 0, 20}); // a slope tilts the disc with it
    frames(1);
    p = b.place();
    ASSERT_TRUE(p.visible);
    EXPECT_NEAR(Math::angle(p.normal, Math::Up), 20, 0.5f);
}
