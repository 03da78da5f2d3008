/*
 * Exercises the static Display settings both without a window and with recording hooks standing in
 * for one. A setter adjusts the value it is given, stores it and passes the result to the matching
 * hook, so the tests compare what is read back with what the hooks received. Quality has two
 * layers, the level chosen and the level in force under a limit. The last test checks the
 * arithmetic that fits a window into an area.
 */
#include <gtest/gtest.h>
#include "platform/system/Display.hpp"

namespace {
// Display's state is static and outlives a test, so it is reset on both sides of each one. The
// tests rely on the starting values, such as quality level 2 with 4 samples.
class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() { Display::reset(); }
    ~DisplayTest() override { Display::reset(); }
};

TEST_F(DisplayTest, QualityPresetsChangeRealSettingsInOrder) {
    EXPECT_EQ(Display::qualityNames(), (std::vector<std::string>{"Low", "Medium", "High"}));
    const auto& p = Display::qualityPresets();
    // Starts at 1 because each preset is compared with the one before it. The increase must be
    // strict: two equal presets would fail.
    for (std::size_t i = 1; i < p.size(); ++i) {
        EXPECT_GT(p[i].msaaSamples, p[i - 1].msaaSamples);
        EXPECT_GT(p[i].particleDensity, p[i - 1].particleDensity);
    }
    EXPECT_FALSE(p.front().blobShadows);
    EXPECT_TRUE(p.back().blobShadows);

    Display::setQualityLevel(0);
    EXPECT_FALSE(Display::blobShadows());
    EXPECT_EQ(Display::msaaSamples(), 0);
    EXPECT_FLOAT_EQ(Display::particleDensity(), p.front().particleDensity);
}

TEST_F(DisplayTest, QualityLevelIsClampedToThePresets) {
    struct Case { int asked, got; };
    // Levels run from 0 to 2, so -3 is raised to 0 and 7 is lowered to 2.
    for (Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 2}}) {
        Display::setQualityLevel(c.asked);
        EXPECT_EQ(Display::qualityLevel(), c.got) << c.asked;
    }
}

TEST_F(DisplayTest, AntiAliasingWaitsForAnExpensiveChangeWhenAskedTo) {
    std::vector<int> applied;
    Display::Hooks hooks;
    hooks.applyMsaa = [&](int s) { applied.push_back(s); };
    Display::installHooks(hooks);
    // With false as second argument the level changes at once, but the samples stay at 4 and the
    // hook is not called.
    Display::setQualityLevel(0, false);
    EXPECT_EQ(Display::qualityLevel(), 0);
    EXPECT_EQ(Display::msaaSamples(), 4) << "still the old samples";
    EXPECT_TRUE(applied.empty());
    // A resolution change is the expensive step that carries the postponed anti-aliasing along
    // with it.
    Display::setResolution(1920, 1080, true);
    EXPECT_EQ(Display::msaaSamples(), 0);
    Display::setQualityLevel(1);
    // The 0 comes from the resolution change, the 2 from setQualityLevel(1), which applies its
    // samples at once by default.
    EXPECT_EQ(applied, (std::vector<int>{0, 2}));
}

TEST_F(DisplayTest, ALimitLowersWhatIsDrawnButNotTheChosenLevel) {
    std::vector<int> applied;
    Display::Hooks hooks;
    hooks.applyMsaa = [&](int s) { applied.push_back(s); };
    Display::installHooks(hooks);
    // The level in force is the lower of the chosen level and the limit: chosen 2, limit 1, in
    // force 1.
    Display::setQualityLimit(1);
    EXPECT_EQ(Display::qualityLevel(), 2) << "what the options page shows and the store keeps";
    EXPECT_EQ(Display::qualityInForce(), 1);
    EXPECT_EQ(Display::msaaSamples(), 2) << "anti-aliasing follows at once";
    Display::setQualityLimit(-4);
    EXPECT_EQ(Display::qualityLimit(), 0);
    EXPECT_FALSE(Display::blobShadows());
    Display::setQualityLevel(1); // the player's choice under a limit
    EXPECT_EQ(Display::qualityInForce(), 0);
    Display::setQualityLimit(9);
    EXPECT_EQ(Display::qualityInForce(), 1) << "no higher than chosen";
    EXPECT_TRUE(Display::blobShadows());
    // One entry for each call: limit 1 gives 2 samples, limit 0 gives 0, choosing level 1 under
    // limit 0 gives 0 again, and lifting the limit lets level 1 through with 2.
    EXPECT_EQ(applied, (std::vector<int>{2, 0, 0, 2}));
}

TEST_F(DisplayTest, HeadlessItRecordsAndWithAWindowItAsksTheWindow) {
    EXPECT_TRUE(Display::resolutions().empty()) << "no display, no modes";
    Display::setResolution(800, 600, true);
    EXPECT_EQ(Display::currentResolution(), (DisplayResolution{800, 600, 0}));
    EXPECT_TRUE(Display::fullScreen());
    // One zero side is enough for the size to be dropped: the valid height of 600 does not get
    // through either.
    Display::setResolution(0, 600, false);
    EXPECT_EQ(Display::currentResolution().width, 800) << "a zero size is ignored";

    std::vector<std::string> calls;
    Display::Hooks window;
    window.listResolutions = [] {
        return std::vector<DisplayResolution>{{1920, 1080, 60}, {1280, 720, 60}, {1920, 1080, 60}, {1280, 720, 50}};
    };
    window.currentResolution = [] { return DisplayResolution{1280, 720, 60}; };
    window.applyResolution = [&](int w, int h, bool fs) {
        calls.push_back(std::to_string(w) + "x" + std::to_string(h) + (fs ? " fs" : ""));
    };
    window.applyVSync = [&](int n) { calls.push_back("vsync " + std::to_string(n)); };
    window.applyCursor = [&](bool v) { calls.push_back(v ? "cursor on" : "cursor off"); };
    Display::installHooks(window);
    // The window's list is sorted by width, height and then the third field, and the repeated
    // 1920x1080 entry is dropped, so four modes become three.
    EXPECT_EQ(Display::resolutions(),
              (std::vector<DisplayResolution>{{1280, 720, 50}, {1280, 720, 60}, {1920, 1080, 60}}));
    // Leaving full screen applies the size the window reports, 1280x720, not the 800x600 recorded
    // before the hooks were installed.
    Display::setFullScreen(false);
    // A count of 9 is cut to 4 before it reaches the hook, so the window and the getter agree.
    Display::setVSyncCount(9);
    Display::setCursorVisible(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"1280x720", "vsync 4", "cursor off"}));
    EXPECT_EQ(Display::vSyncCount(), 4);
    EXPECT_FALSE(Display::cursorVisible());
}

TEST_F(DisplayTest, TargetFrameRateUsesMinusOneForUnlimited) {
    EXPECT_EQ(Display::targetFrameRate(), -1);
    Display::setTargetFrameRate(30);
    EXPECT_EQ(Display::targetFrameRate(), 30);
    // Zero is read back as -1, so callers have a single value to test for unlimited.
    Display::setTargetFrameRate(0);
    EXPECT_EQ(Display::targetFrameRate(), -1);
}
} // namespace

TEST_F(DisplayTest, AWindowFitsTheAreaItMayCoverWithItsShapeKept) {
    struct Case {
        ScreenSize wanted, area, got;
    };
    // Both sides shrink by the smaller of the two ratios, and a window is never enlarged. For
    // 1920x1080 in 1366x728 the height ratio 728/1080 is the smaller, and 1920 times it is 1294.2,
    // hence 1294. For 5000x10 the width ratio is 0.2, which leaves a height of 2.
    const Case cases[] = {
        {{1280, 720}, {1920, 1050}, {1280, 720}},   // fits: as asked
        {{1280, 720}, {1280, 720}, {1280, 720}},    // exactly
        {{1920, 1080}, {1366, 728}, {1294, 728}},   // the height limits
        {{1920, 1080}, {1024, 768}, {1024, 576}},   // the width limits
        {{1280, 720}, {800, 600}, {800, 450}},
        {{800, 1200}, {1280, 696}, {464, 696}},     // a tall window on a wide desktop
        {{3840, 2160}, {1280, 720}, {1280, 720}},   // the same shape fills it
        {{1280, 720}, {0, 0}, {1280, 720}},         // area unknown: unchanged
        {{5000, 10}, {1000, 1000}, {1000, 2}},      // never below a pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wanted.width) + "x" + std::to_string(c.wanted.height) + " in " +
                     std::to_string(c.area.width) + "x" + std::to_string(c.area.height));
        const ScreenSize got = Display::fitWindow(c.wanted, c.area);
        EXPECT_EQ(got, c.got);
        // With an unknown area the wanted size is returned, which is larger than 0x0, so the bound
        // is checked for known areas alone.
        if (c.area.width > 0) {
            EXPECT_TRUE(got.width <= c.area.width && got.height <= c.area.height);
        }
    }
}
