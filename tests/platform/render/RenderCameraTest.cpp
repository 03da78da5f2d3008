/*
 * Checks how a camera turns its normalized rectangle into screen pixels and maps points between
 * world, viewport and screen. Each mapping depends on the clipped rectangle, which sets both the
 * pixel offset and the aspect ratio, so the clipping is tested first and the later tests build on
 * it. Screen size is passed in on each call, so no window size has to be set up.
 */
#include <gtest/gtest.h>
#include "platform/render/Camera.hpp"
#include "support/EngineFixture.hpp"

namespace {
constexpr int kW = 1280, kH = 720;

class RenderCameraTest : public EngineFixture {
protected:
    Camera& camera(const Vec3& at = Vec3{0}, const Vec3& euler = Vec3{0}) {
        GameObject& g = scene().create("Camera");
        g.transform.localPosition = at;
        g.transform.setLocalEulerAngles(euler);
        return *g.add<Camera>();
    }
};
} // namespace

TEST_F(RenderCameraTest, ViewportRectanglesAreClippedToTheScreen) {
    struct Case {
        const char* what;
        Vec4 rect;
        PixelRect pixels;
    } cases[] = {
        {"whole screen", {0, 0, 1, 1}, {0, 0, 1280, 720}},
        {"x 0.5 w 1 is the right half", {0.5f, 0, 1, 1}, {640, 0, 640, 720}},
        {"y 0.5 h 1 is the upper half", {0, 0.5f, 1, 1}, {0, 360, 1280, 360}},
        {"y -0.5 h 1 is the lower half", {0, -0.5f, 1, 1}, {0, 0, 1280, 360}},
        {"left part hanging off the screen", {-0.25f, 0, 0.5f, 1}, {0, 0, 320, 720}},
        {"entirely off the screen", {1.2f, 0, 0.5f, 1}, {1280, 0, 0, 720}},
        {"zero height", {0, 0.3f, 1, 0}, {0, 216, 1280, 0}},
    };
    Camera& cam = camera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rectangle is cut to the screen before it becomes pixels. The one starting at -0.25
        // with width 0.5 keeps only 0 to 0.25, which is 320 of 1280 pixels.
        cam.rect = c.rect;
        EXPECT_EQ(cam.pixelRect(kW, kH), c.pixels);
    }
}

TEST_F(RenderCameraTest, SplitHalvesOfAnOddScreenMeetWithoutGapOrOverlap) {
    Camera& left = camera();
    Camera& right = camera();
    left.rect = {0, 0, 0.5f, 1};
    right.rect = {0.5f, 0, 1, 1};
    // Half of 1281 is 640.5, so both cameras must round the shared edge the same way, or a column
    // would be left uncovered or drawn twice.
    PixelRect l = left.pixelRect(1281, 721), r = right.pixelRect(1281, 721);
    EXPECT_EQ(l.x + l.width, r.x);
    EXPECT_EQ(r.x + r.width, 1281);
}

TEST_F(RenderCameraTest, ProjectionIsLeftHandedWithYUp) {
    Camera& cam = camera();
    Vec3 centre = cam.worldToScreenPoint({0, 0, 10}, kW, kH);
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    // z is the distance in front of the camera in world units, not a 0 to 1 depth value.
    EXPECT_NEAR(centre.z, 10, 1e-4);
    EXPECT_GT(cam.worldToScreenPoint({1, 0, 10}, kW, kH).x, 640); // +X is right on screen
    EXPECT_GT(cam.worldToScreenPoint({0, 1, 10}, kW, kH).y, 360); // +Y is up, y counts from the bottom
    EXPECT_LT(cam.worldToScreenPoint({0, 0, -10}, kW, kH).z, 0);  // behind the camera

    // The vertical field of view spans the viewport height exactly.
    float edge = std::tan(30 * Math::Deg2Rad) * 10;
    // `edge` is half the visible height at distance 10, about 5.77, for 30 degrees above the axis.
    // It lands on the top row only if the default field of view is 60 degrees.
    EXPECT_NEAR(cam.worldToScreenPoint({0, edge, 10}, kW, kH).y, 720, 0.05);
}

TEST_F(RenderCameraTest, ScreenPointsFollowTheClippedViewport) {
    Camera& cam = camera();
    cam.rect = {0.5f, 0, 1, 1}; // right half, aspect 640:720
    Vec3 p = cam.worldToScreenPoint({0, 0, 10}, kW, kH);
    EXPECT_NEAR(p.x, 960, 1e-3);
    EXPECT_NEAR(p.y, 360, 1e-3);
    float edge = std::tan(30 * Math::Deg2Rad) * 10 * (640.0f / 720.0f);
    // The horizontal half extent is the vertical one times the aspect of the clipped half, 640 by
    // 720, so about 5.13 units reach the right screen edge.
    EXPECT_NEAR(cam.worldToScreenPoint({edge, 0, 10}, kW, kH).x, 1280, 0.05);
}

TEST_F(RenderCameraTest, RaysThroughViewportPointsProjectBackToThem) {
    Camera& cam = camera({5, 2, -3}, {10, 30, 0});
    // Clips to the lower half of the screen, so the round trip also covers a viewport whose shape
    // differs from the rectangle as set.
    cam.rect = {0, -0.5f, 1, 1};
    cam.fieldOfView = 70;
    const Vec3 points[] = {{0.5f, 0.5f, 0}, {0, 0, 0}, {1, 1, 0}, {0.2f, 0.8f, 0}, {0.9f, 0.1f, 0}};
    for (Vec3 v : points) {
        Ray ray = cam.viewportPointToRay(v, kW, kH);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
        // Two distances along one ray must give the same viewport point, which a wrong origin or
        // direction would break.
        for (float d : {1.0f, 25.0f}) {
            Vec3 back = cam.worldToViewportPoint(ray.at(d), kW, kH);
            EXPECT_NEAR(back.x, v.x, 1e-4);
            EXPECT_NEAR(back.y, v.y, 1e-4);
        }
        // Only directions are compared here, as the pixel route has to arrive at the same ray.
        Ray viaPixels = cam.screenPointToRay(cam.worldToScreenPoint(ray.at(5), kW, kH), kW, kH);
        EXPECT_NEAR(glm::dot(viaPixels.direction, ray.direction), 1, 1e-5);
    }
    // The centre ray is the camera's forward axis, starting on the near plane.
    Ray centre = cam.viewportPointToRay({0.5f, 0.5f, 0}, kW, kH);
    EXPECT_NEAR(glm::dot(centre.direction, cam.transform().forward()), 1, 1e-6);
    // This distance equals `nearClip` only on the centre ray; other points of the near plane lie
    // farther from the camera.
    EXPECT_NEAR(glm::length(centre.origin - cam.transform().position()), cam.nearClip, 1e-5);
}

TEST_F(RenderCameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    Camera& other = camera();
    // An enabled camera without the tag isn't used as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& main = camera();
    main.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &main);
    main.enabled = false;
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}
