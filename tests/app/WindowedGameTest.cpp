/*
 * Checks which window the game opens and which display settings it starts with, given the stored
 * preferences and the command line. Preferences and display settings are shared by the whole
 * program, so the fixture starts each test with an empty in-memory store and a reset display, and
 * resets the display again afterwards. The size parser needs neither and is tested without the
 * fixture.
 */
#include <gtest/gtest.h>
#include "app/WindowedGame.hpp"
#include "data/PrefKeys.hpp"
#include "platform/system/Display.hpp"
#include "platform/system/Prefs.hpp"

namespace {
class WindowedGameTest : public ::testing::Test {
protected:
    WindowedGameTest() {
        Prefs::openInMemory();
        Display::reset();
    }
    ~WindowedGameTest() override { Display::reset(); }
    static void store(int width, int height, int fullScreen) {
        Prefs::setInt(PrefKeys::ScreenWidth, width);
        Prefs::setInt(PrefKeys::ScreenHeight, height);
        Prefs::setInt(PrefKeys::FullScreen, fullScreen);
    }
};

struct Opened {
    // 0 by 0 asks for the display's own mode and is expected only together with full screen.
    int width, height;
    bool fullscreen;
};
void expectWindow(const WindowSettings& s, Opened w) {
    EXPECT_EQ(s.width, w.width);
    EXPECT_EQ(s.height, w.height);
    EXPECT_EQ(s.fullscreen, w.fullscreen);
}
} // namespace

TEST_F(WindowedGameTest, TheStoredWindowOpensUnlessTheCommandLineSaysOtherwise) {
    struct Case {
        const char* what;
        ScreenSize stored;
        int storedFullScreen;
        std::optional<ScreenSize> window;
        bool fullScreen;
        Opened got;
    };
    // A size from the command line beats the stored one and also sets aside the stored full
    // screen, so 1024x768 opens as a window although full screen was stored. A stored size outside
    // the limits falls back to 1280x720, even if only one side is out, as with 20000x900.
    const Case cases[] = {
        {"nothing stored", {0, 0}, 0, {}, false, {1280, 720, false}},
        {"stored size and full screen", {1600, 900}, 1, {}, false, {1600, 900, true}},
        {"stored size too small", {200, 100}, 0, {}, false, {1280, 720, false}},
        {"stored size past any screen", {20000, 900}, 0, {}, false, {1280, 720, false}},
        {"--window wins and is a window", {1600, 900}, 1, ScreenSize{1024, 768}, false, {1024, 768, false}},
        {"--fullscreen at the stored size", {1600, 900}, 0, {}, true, {1600, 900, true}},
        {"--window with --fullscreen", {1600, 900}, 0, ScreenSize{800, 600}, true, {800, 600, true}},
        {"--fullscreen, no size chosen: the display's mode", {0, 0}, 0, {}, true, {0, 0, true}},
        {"stored full screen, no size stored", {0, 0}, 1, {}, false, {0, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening again gives an empty store, so no row sees the values of the row before.
        Prefs::openInMemory();
        // The rows with nothing stored leave the keys unset instead of storing zeros; the last row
        // does store a zero size, along with its full screen flag.
        if (c.stored.width > 0 || c.storedFullScreen) store(c.stored.width, c.stored.height, c.storedFullScreen);
        WindowedGame::Options o;
        o.window = c.window;
        o.fullScreen = c.fullScreen;
        expectWindow(WindowedGame::startSettings(o), c.got);
    }
}

TEST_F(WindowedGameTest, TheStoredQualityAndTheFrameRateComeIntoForceAtStart) {
    Prefs::setInt(PrefKeys::QualityLevel, 0);
    // Called for what it does to Display; the window settings it returns do not matter here.
    WindowedGame::startSettings({});
    EXPECT_EQ(Display::qualityLevel(), 0);
    EXPECT_EQ(Display::msaaSamples(), 0) << "anti-aliasing off before the window opens";
    EXPECT_EQ(Display::targetFrameRate(), WindowedGame::kFrameRate);
    EXPECT_EQ(Display::vSyncCount(), 1);

    // Both are renewed, or the level 0 stored and applied above would carry over into the second
    // half.
    Prefs::openInMemory();
    Display::reset();
    WindowedGame::Options uncapped;
    uncapped.maxFps = 0;
    WindowedGame::startSettings(uncapped);
    // 2 is the level the reset has just put back.
    EXPECT_EQ(Display::qualityLevel(), 2) << "nothing stored keeps the level in force";
    EXPECT_EQ(Display::vSyncCount(), 0) << "no cap means no vsync either";
}

TEST(WindowedGameSize, ReadsWidthByHeightWithinTheLimits) {
    struct Case {
        const char* text;
        std::optional<ScreenSize> got;
    };
    // 320x240 is accepted and one pixel less in width is not. 16385 is past the upper limit, and
    // 99999999999 does not even fit a 32-bit integer. The separator may be x or X, but spaces,
    // signs and a third number are refused.
    const Case cases[] = {
        {"1280x720", ScreenSize{1280, 720}}, {"800X600", ScreenSize{800, 600}}, {"320x240", ScreenSize{320, 240}},
        {"319x240", std::nullopt},           {"1280", std::nullopt},            {"1280x", std::nullopt},
        {"x720", std::nullopt},              {"-1280x720", std::nullopt},       {"1280x720x2", std::nullopt},
        {"1280 x 720", std::nullopt},        {"16385x720", std::nullopt},       {"99999999999x720", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WindowedGame::parseWindowSize(c.text), c.got);
    }
}
