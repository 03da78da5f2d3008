/*
 * Builds the demo scene, runs a few frames and inspects what would be drawn, without comparing
 * pixels: the views for one and two viewports, then the HUD text and the button's sound.
 */
#include <gtest/gtest.h>
#include "app/demo/DemoScene.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "support/EngineFixture.hpp"

namespace {
class RenderDemoSceneTest : public EngineFixture {};
} // namespace

TEST_F(RenderDemoSceneTest, SplitScreenShowsTheSceneInBothHalves) {
    DemoScene::build(scene(), 2);
    frames(2);
    // Each half is 1280 / 2 = 640 wide, so the second viewport starts at x = 640.
    RendererFrame f = engine.system<Renderer>().buildFrame({1280, 720});
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_EQ(f.views[0].viewport, (PixelRect{0, 0, 640, 720}));
    EXPECT_EQ(f.views[1].viewport, (PixelRect{640, 0, 640, 720}));
    for (const RendererView& v : f.views) {
        EXPECT_GE(v.opaque.size(), 6u); // ground, road and the four props
        EXPECT_FALSE(v.shadows.empty());
        EXPECT_FALSE(v.sprites.empty());
    }
}

TEST_F(RenderDemoSceneTest, OneViewportFillsTheScreen) {
    DemoScene::build(scene(), 1);
    frames(1);
    RendererFrame f = engine.system<Renderer>().buildFrame({1280, 720});
    ASSERT_EQ(f.views.size(), 1u);
    EXPECT_EQ(f.views[0].viewport, (PixelRect{0, 0, 1280, 720}));
}

TEST_F(RenderDemoSceneTest, TheHudLabelIsDrawnAndTheButtonPlaysASound) {
    DemoScene::build(scene(), 2);
    frames(2);
    UiDrawList ui = UiDrawList::build(1280, 720);
    int yellowGlyphs = 0;
    for (const UiQuad& q : ui.quads)
        if (q.texture && q.color.r > 0.9f && q.color.b < 0.2f && q.rect.yMin() > 600) ++yellowGlyphs;
    // 8 letters and 4; the filter takes textured quads that are strong in red, weak in blue and
    // beyond y = 600.
    EXPECT_EQ(yellowGlyphs, 12); // "Toyracer demo" without the space

    AudioSource* speaker = scene().find("Speaker")->get<AudioSource>();
    ASSERT_NE(speaker, nullptr);
    EXPECT_FALSE(speaker->isPlaying());
    input.setMousePosition({640, 720 - 60}); // the button's centre, window pixels from the top
    // Each input change gets a frame of its own, so the UI sees the pointer arrive, the press and
    // the release one after another.
    frames(1);
    input.press(KeyCode::Mouse0);
    frames(1);
    input.release(KeyCode::Mouse0);
    frames(1);
    EXPECT_TRUE(speaker->isPlaying());
}
