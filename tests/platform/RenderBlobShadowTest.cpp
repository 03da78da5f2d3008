/*
 * Checks where a blob shadow lands, how strongly it is drawn and when it is not drawn at all. The
 * fixture builds an object with a box mesh and a shadow of known radius, opacity and range. Each
 * test then changes the height, flags or display quality and calls place() again for a fresh
 * Placement. No frame runs in between, so each answer has to come from the state at the moment of
 * the call.
 */
#include <gtest/gtest.h>
#include "platform/BlobShadow.hpp"
#include "platform/Display.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/MeshShapes.hpp"
#include "support/EngineFixture.hpp"

namespace {
class RenderBlobShadowTest : public EngineFixture {
protected:
    // Display holds its settings statically, so they are reset on both sides of a test. Otherwise
    // the quality level set below would carry over into the next one.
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
    // The caster is 1.5 above the ground (1 down to -0.5) out of a range of 4, so alpha is 0.6 *
    // (1 - 0.375) = 0.375.
    EXPECT_NEAR(low.alpha, 0.6f * (1 - 1.5f / 4), 1e-5);

    b.transform().localPosition.y = 3;
    BlobShadow::Placement high = b.place();
    ASSERT_TRUE(high.visible);
    EXPECT_LT(high.alpha, low.alpha);
    EXPECT_GT(high.radius, low.radius);

    // The height counts from groundHeight, so this is 4.5 against a limit of 4.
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
    // With the parent's mesh out of play, the child's mesh is the one caster left.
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
