/*
 * Checks that the frame rate display keeps its own display settings in force and shows a smoothed
 * frame time as text.
 */
#include <gtest/gtest.h>
#include "party/course/FPSDisplay.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Display.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

class FPSDisplayTest : public EngineFixture {
protected:
    // Display settings outlive the engine, so they are put back for the next test.
    ~FPSDisplayTest() override { Display::reset(); }
};

TEST_F(FPSDisplayTest, HoldsItsFrameRateAndShowsTheSmoothedFrameTime) {
    // Turned on first, so that the zero below proves the component switched it off.
    Display::setVSyncCount(1);
    GameObject& canvas = scene().create("Canvas");
    auto* fps = canvas.add<FPSDisplay>();
    EXPECT_EQ(Display::vSyncCount(), 0);
    EXPECT_EQ(Display::targetFrameRate(), 45);
    fps->label = FPSDisplay::makeLabel(canvas.transform);
    Display::setTargetFrameRate(120);
    frames(120);
    EXPECT_EQ(Display::targetFrameRate(), 45) << "set again every frame";
    // 120 frames let the smoothing settle at 1/60 s, which the label rounds to 16.7 ms.
    EXPECT_NEAR(fps->deltaTime, 1 / 60.0f, 1e-4f);
    EXPECT_EQ(fps->label->text, "16.7 ms (60 fps)");
}
