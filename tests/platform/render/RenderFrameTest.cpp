/*
 * Builds a frame from a small scene and inspects the resulting data, with no graphics device
 * needed. Cameras become views in depth order, and each view carries its viewport, its clear
 * colour and its lists of opaque and blended meshes, shadows and sprites. Light and screen
 * coverage belong to the frame as a whole. The remaining tests cover colour tweens, capturing
 * without a real backend and the reset of the scene's look when a scene is replaced.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/system/Display.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/EngineFixture.hpp"

namespace {
constexpr ScreenSize kScreen{1280, 720};

class RenderFrameTest : public EngineFixture {
protected:
    // Display and render settings are global, so they are reset before and after each test to keep
    // one test's changes from reaching the next.
    RenderFrameTest() {
        Display::reset();
        RenderSettings::reset();
    }
    ~RenderFrameTest() override {
        Display::reset();
        RenderSettings::reset();
    }

    Renderer& renderer() { return engine.system<Renderer>(); }

    Camera& camera(const std::string& name, float depth, const Vec4& rect = {0, 0, 1, 1}) {
        GameObject& g = scene().create(name);
        // Cameras stand at z = -10 and look along +z, so an object at z = 5 is 15 units away.
        g.transform.localPosition = {0, 0, -10};
        Camera& c = *g.add<Camera>();
        c.depth = depth;
        c.rect = rect;
        return c;
    }
    MeshRenderer& cube(const std::string& name, const Vec3& at, const Vec4& color = Vec4{1}) {
        GameObject& g = scene().create(name);
        g.transform.localPosition = at;
        return *g.add<MeshRenderer>(MeshShapes::box(), color);
    }
    static std::vector<std::string> names(const std::vector<RendererDrawItem>& items) {
        std::vector<std::string> out;
        // Names are kept in list order, so comparing them checks the drawing order as well as the
        // selection.
        for (const auto& i : items) out.push_back(i.renderer->gameObject().name);
        return out;
    }
};
} // namespace

TEST_F(RenderFrameTest, MaterialColourTweensUntilItsRendererGoes) {
    MeshRenderer& mesh = cube("Lamp", {0, 0, 0});
    MeshRenderer& other = cube("Other", {2, 0, 0});
    mesh.tweenColor({0, 0, 0, 1}, 1.0f);
    other.tweenColor({0, 0, 0, 1}, 1.0f);
    runSeconds(0.5);
    // Halfway through a one second tween, green has gone from 1 to 0.5.
    EXPECT_NEAR(mesh.material.color.g, 0.5f, 1e-3);
    scene().destroy(&other);
    runSeconds(1.0); // the tween of the removed renderer finishes writing nowhere
    EXPECT_EQ(mesh.material.color, Vec4(0, 0, 0, 1));
}

TEST_F(RenderFrameTest, CamerasBecomeViewsInDepthOrder) {
    camera("Front", 5);
    camera("Back", -1, {0.5f, 0, 1, 1});
    camera("Off", 0).enabled = false;
    // Starts two screen widths to the right, so nothing remains after clipping and the camera gets
    // no view although it is enabled.
    camera("Outside", 2, {2, 0, 1, 1});
    RendererFrame f = renderer().buildFrame(kScreen);
    ASSERT_EQ(f.views.size(), 2u);
    // "Back" comes first for its depth of -1, although it was created second.
    EXPECT_EQ(f.views[0].viewport, (PixelRect{640, 0, 640, 720}));
    EXPECT_EQ(f.views[1].viewport, (PixelRect{0, 0, 1280, 720}));
}

TEST_F(RenderFrameTest, ACameraOnAWidgetDrawsIntoItsRectangleWhileItIsShown) {
    GameObject& canvas = scene().create("Canvas");
    canvas.add<Canvas>()->referenceResolution = {1280, 720};
    GameObject& page = scene().create("Page", &canvas.transform);
    GameObject& card = scene().create("Card", &page.transform);
    RectTransform::of(card).place({0.5f, 0.5f}, {-300, 0}, {400, 200});
    Camera& cam = camera("Preview", 1);
    cam.rect = {0.9f, 0.9f, 0.1f, 0.1f}; // the widget's rectangle wins
    cam.viewportArea = &card;

    RendererFrame f = renderer().buildFrame(kScreen);
    ASSERT_EQ(f.views.size(), 1u);
    // The card's centre is 300 left of the screen centre, at x = 340, y = 360. Taking off half of
    // 400 by 200 gives the corner 140, 260.
    EXPECT_EQ(f.views[0].viewport, (PixelRect{140, 260, 400, 200}));
    // The canvas scales with the screen; the view goes with it.
    f = renderer().buildFrame({640, 360});
    ASSERT_EQ(f.views.size(), 1u);
    EXPECT_EQ(f.views[0].viewport, (PixelRect{70, 130, 200, 100}));
    // The ratio of the vertical to the horizontal scale in the projection is the aspect, here 400
    // / 200 = 2 instead of the screen's 16:9.
    EXPECT_NEAR(f.views[0].projection[1][1] / f.views[0].projection[0][0], 2, 1e-4); // aspect of the card

    // Hiding the page, the card's parent, is enough; the camera object itself stays active and
    // enabled.
    page.setActive(false);
    EXPECT_FALSE(cam.draws());
    EXPECT_TRUE(renderer().buildFrame(kScreen).views.empty());
    // The page is shown again first, so that the next check depends on the camera's own `enabled`
    // flag alone.
    page.setActive(true);
    cam.enabled = false;
    EXPECT_TRUE(renderer().buildFrame(kScreen).views.empty());
}

TEST_F(RenderFrameTest, KnowsWhenClearingViewsCoverTheWholeScreen) {
    struct Case {
        const char* what;
        std::vector<std::pair<Vec4, Camera::ClearFlags>> cameras;
        bool covered;
    } cases[] = {
        {"no camera", {}, false},
        {"one full view", {{{0, 0, 1, 1}, Camera::ClearFlags::Sky}}, true},
        {"side by side", {{{0, 0, 0.5f, 1}, Camera::ClearFlags::Sky}, {{0.5f, 0, 1, 1}, Camera::ClearFlags::SolidColor}}, true},
        {"above and below", {{{0, 0.5f, 1, 1}, Camera::ClearFlags::Sky}, {{0, -0.5f, 1, 1}, Camera::ClearFlags::Sky}}, true},
        {"one half only", {{{0.5f, 0, 1, 1}, Camera::ClearFlags::Sky}}, false},
        {"a gap between", {{{0, 0, 0.45f, 1}, Camera::ClearFlags::Sky}, {{0.55f, 0, 1, 1}, Camera::ClearFlags::Sky}}, false},
        {"full view that keeps colour", {{{0, 0, 1, 1}, Camera::ClearFlags::DepthOnly}}, false},
        {"three quarters and an overlay", {{{0, 0, 1, 0.75f}, Camera::ClearFlags::Sky}, {{0, 0.5f, 1, 0.5f}, Camera::ClearFlags::Sky},
                                           {{0.7f, 0.7f, 0.3f, 0.3f}, Camera::ClearFlags::Nothing}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cameras of earlier cases stay in the scene, so they are switched off to keep them from
        // adding to this case's coverage.
        for (Camera* cam : scene().findAll<Camera>()) cam->gameObject().setActive(false);
        for (const auto& [rect, flags] : c.cameras) camera("Cam", 0, rect).clearFlags = flags;
        // Coverage is judged on the union of the views that clear colour. Heights 0 to 0.75 and
        // 0.5 to 1 overlap and together fill the screen, and the small view that clears nothing
        // takes none of it away. A full view that clears only depth doesn't count, because old
        // colour would show through.
        EXPECT_EQ(renderer().buildFrame(kScreen).viewsCoverScreen, c.covered);
    }
}

TEST_F(RenderFrameTest, ClearColourComesFromTheSkyOrTheCamera) {
    RenderSettings::current().skyColor = {0.1f, 0.2f, 0.3f, 1};
    // Keeps its default clear flags, which must take the colour from the render settings.
    camera("Sky", 0);
    Camera& solid = camera("Solid", 1);
    solid.clearFlags = Camera::ClearFlags::SolidColor;
    solid.clearColor = {1, 0, 0, 1};
    RendererFrame f = renderer().buildFrame(kScreen);
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_EQ(f.views[0].clearColor, Vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(f.views[1].clearColor, Vec4(1, 0, 0, 1));
}

TEST_F(RenderFrameTest, OnlyVisibleRenderersInTheFrustumAndMaskAreDrawn) {
    Camera& cam = camera("Cam", 0);
    cube("Ahead", {0, 0, 5});
    // The camera is at z = -10 and looks the other way, so this cube is 20 units behind it.
    cube("Behind", {0, 0, -30});
    cube("FarLeft", {-500, 0, 5});
    cube("Disabled", {0, 1, 5}).enabled = false;
    cube("Hidden", {0, 2, 5}).gameObject().setActive(false);
    MeshRenderer& masked = cube("Masked", {0, 3, 5});
    masked.gameObject().layer = 5;
    // Clears bit 5 only, so the cubes left on other layers are still drawn.
    cam.cullingMask = ~(1 << 5);
    cube("NoMesh", {0, -1, 5}).mesh.reset();
    // Half the visible width at the cube's distance of 15: 0.577 * 1.778 * 15, about 15.4. The
    // cube's centre at 15.9 is outside, so culling by centre alone would lose it.
    float edge = std::tan(30 * Math::Deg2Rad) * (1280.0f / 720.0f) * 15;
    cube("EdgeOverlap", {edge + 0.5f, 0, 5}); // centre just outside the view, corner inside

    RendererFrame f = renderer().buildFrame(kScreen);
    ASSERT_EQ(f.views.size(), 1u);
    EXPECT_EQ(names(f.views[0].opaque), (std::vector<std::string>{"Ahead", "EdgeOverlap"}));

    // With every layer back in the mask only "Masked" may join; the disabled, hidden, meshless and
    // out of view cubes must stay out.
    cam.cullingMask = ~0;
    EXPECT_EQ(names(renderer().buildFrame(kScreen).views[0].opaque), (std::vector<std::string>{"Ahead", "Masked", "EdgeOverlap"}));
}

TEST_F(RenderFrameTest, TranslucentRenderersAreDrawnFarToNearAfterOpaqueOnes) {
    camera("Cam", 0);
    cube("Solid", {0, 0, 5});
    // An alpha below 1 sends a cube to the blended list. The three are created in neither near to
    // far nor far to near order, so the expected result has to come from sorting.
    cube("Near", {0, 0, 2}, {1, 1, 1, 0.5f});
    cube("Far", {0, 0, 20}, {1, 1, 1, 0.5f});
    cube("Middle", {0, 0, 10}, {1, 1, 1, 0.5f});
    RendererFrame f = renderer().buildFrame(kScreen);
    EXPECT_EQ(names(f.views[0].opaque), (std::vector<std::string>{"Solid"}));
    // Distances from the camera are 30, 20 and 12. Far ones go first so that nearer ones blend
    // over them.
    EXPECT_EQ(names(f.views[0].blended), (std::vector<std::string>{"Far", "Middle", "Near"}));
}

TEST_F(RenderFrameTest, LightShadowsAndParticlesReachEveryView) {
    camera("Left", 0, {0, 0, 0.5f, 1});
    camera("Right", 1, {0.5f, 0, 1, 1});
    GameObject& sun = scene().create("Sun");
    sun.transform.setLocalEulerAngles({90, 0, 0}); // pointing straight down
    Light& light = *sun.add<Light>();
    light.color = {1, 0.5f, 0.25f};
    light.intensity = 2;

    MeshRenderer& car = cube("Car", {0, 1, 5});
    car.gameObject().add<BlobShadow>();
    GameObject& fx = scene().create("Smoke");
    fx.transform.localPosition = {0, 0, 5};
    ParticleSystem& smoke = *fx.add<ParticleSystem>();
    smoke.bursts = {{0, 12}};
    // With steady emission off, the burst is the only source and the sprite count is exactly 12.
    smoke.emissionRate = 0;
    // The burst comes out as the system is updated, so some frames must run before the frame is
    // built.
    frames(2);

    RendererFrame f = renderer().buildFrame(kScreen);
    EXPECT_NEAR(f.lightDirection.y, -1, 1e-5);
    // Colour is multiplied by intensity and isn't clamped: red reaches 2.
    EXPECT_EQ(f.lightColor, Vec3(2, 1, 0.5f));
    ASSERT_EQ(f.views.size(), 2u);
    for (const RendererView& v : f.views) {
        ASSERT_EQ(v.shadows.size(), 1u);
        // The car floats at y = 1 and the scene has no ground collider, so the shadow falls back
        // to its ground height instead of following the car.
        EXPECT_NEAR(v.shadows[0].center.y, 0, 0.05f);
        EXPECT_EQ(v.sprites.size(), 12u);
        // Sprites are sorted against each view's own eye; equal distances are allowed.
        for (std::size_t i = 1; i < v.sprites.size(); ++i) // blended far to near
            EXPECT_GE(glm::length(v.sprites[i - 1].center - v.eye), glm::length(v.sprites[i].center - v.eye));
    }
}

TEST_F(RenderFrameTest, HeadlessRenderingIsSafeAndCapturesNothing) {
    camera("Cam", 0);
    cube("Box", {0, 0, 5});
    frames(3); // render() with the null backend
    RendererCapture c;
    EXPECT_FALSE(Screenshot::capture(c));
    auto path = std::filesystem::temp_directory_path() / "toyracer-headless-shot.png";
    // A file left by an earlier run would make the last check fail, so it is removed before the
    // save is tried.
    std::filesystem::remove(path);
    EXPECT_FALSE(Screenshot::save(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Renderer::screenSize(), (ScreenSize{1280, 720}));
}

TEST_F(RenderFrameTest, SceneLookReturnsToDefaultsWhenTheSceneIsReplaced) {
    engine.scenes().add("Next", [](Scene&) {});
    renderer();
    RenderSettings::current().fog = true;
    RenderSettings::current().skyColor = {0, 0, 0, 1};
    engine.scenes().loadNow(0);
    EXPECT_FALSE(RenderSettings::current().fog);
    // Compared with a freshly made `RenderSettings`, so the test still holds if the default colour
    // changes.
    EXPECT_EQ(RenderSettings::current().skyColor, RenderSettings{}.skyColor);
}
