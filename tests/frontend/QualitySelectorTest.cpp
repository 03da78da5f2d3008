/*
 * Checks the graphics page's selector for quality level and screen resolution. Hooks stand in for
 * the window: they offer a list of modes, report the current one and log what gets applied, so no
 * real display is switched. A quality choice takes effect and is stored at once, while a
 * resolution step changes just the index and the label until ValidateResolution applies it. The
 * tests set up the display state first, because the selector reads it as it starts.
 */
#include "data/PrefKeys.hpp"
#include "frontend/QualitySelector.hpp"
#include "platform/system/Display.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "platform/ui/widgets/Toggle.hpp"
#include "support/EngineFixture.hpp"

namespace {
using Modes = std::vector<DisplayResolution>;

/// The graphics page's selector over a window that offers `modes` and is `screen` big.
class QualitySelectorTest : public EngineFixture {
protected:
    // Display and Prefs are shared by the whole process, so each test begins from a reset display
    // and a store in memory.
    QualitySelectorTest() {
        Display::reset();
        Prefs::openInMemory();
    }
    // The hooks hold a pointer to this fixture, so they must be dropped before it is gone.
    ~QualitySelectorTest() override { Display::reset(); }

    // The hooks read the members when they are called, not when they are installed. A resolution
    // that gets applied is therefore what currentResolution reports from then on.
    void window(Modes list, DisplayResolution now) {
        modes = std::move(list);
        screen = now;
        Display::Hooks hooks;
        hooks.listResolutions = [this] { return modes; };
        hooks.currentResolution = [this] { return screen; };
        hooks.applyResolution = [this](int w, int h, bool full) {
            screen = {w, h, 0};
            applied.push_back(std::to_string(w) + "x" + std::to_string(h) + (full ? " full" : " window"));
        };
        Display::installHooks(hooks);
    }
    // Builds the selector with its label and three check marks and runs one frame, in which it
    // fills them in. Call window before this when the test needs screen modes. The marks are
    // appended, so a second call in one test needs marks cleared first.
    QualitySelector& selector() {
        GameObject& canvas = UiBuilder::canvas(scene(), "Canvas");
        QualitySelector* q = canvas.add<QualitySelector>();
        label = &UiBuilder::text(canvas.transform, "Txt_Resolution", "");
        q->txt_Resolution = label;
        for (int i = 0; i < 3; ++i) {
            marks.push_back(&scene().create("Check_" + std::to_string(i), &canvas.transform));
            q->l_QualityCheckmarks.push_back(marks.back());
        }
        frames(1);
        return *q;
    }
    std::vector<bool> shownMarks() const {
        std::vector<bool> out;
        for (const GameObject* m : marks) out.push_back(m->activeSelf());
        return out;
    }

    Modes modes;
    DisplayResolution screen;
    std::vector<std::string> applied;
    Text* label = nullptr;
    std::vector<GameObject*> marks;
};

// The first two modes share the width 1280, which makes a step from either pass over the other.
const Modes kLaptop = {{1280, 720, 60}, {1280, 800, 60}, {1366, 768, 60}, {1920, 1080, 60}};
} // namespace

TEST_F(QualitySelectorTest, TheCheckMarkFollowsTheLevelInForceAndTheChoiceIsKept) {
    Display::setQualityLevel(1);
    QualitySelector& q = selector();
    EXPECT_EQ(shownMarks(), (std::vector<bool>{false, true, false}));
    struct Case { int chosen, inForce; };
    // Levels outside the range are clamped to 0 and 2: -1 gives 0, and 9 gives 2.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{-1, 0}, Case{9, 2}}) {
        q.ChooseQualitySettings(c.chosen);
        EXPECT_EQ(Display::qualityLevel(), c.inForce) << c.chosen;
        EXPECT_EQ(Display::msaaSamples(), Display::qualityPresets()[c.inForce].msaaSamples) << "applied at once";
        // The default of -1 tells a stored level 0 from a key that was never written.
        EXPECT_EQ(Prefs::getInt(PrefKeys::QualityLevel, -1), c.inForce) << c.chosen;
        std::vector<bool> expected(3, false);
        expected[c.inForce] = true;
        EXPECT_EQ(shownMarks(), expected) << c.chosen;
    }
}

TEST_F(QualitySelectorTest, StepsPassOverModesThatShareASideAndWrapAtTheEnds) {
    struct Case {
        const char* what;
        Modes modes;
        DisplayResolution screen;
        int step;
        int index;
        const char* shown;
    };
    // In the first case the start is index 0; index 1 has the same width of 1280 and is passed,
    // and index 2 with 1366x768 is taken. When no mode qualifies, the search ends after one turn
    // where it began, so the fifth case starts at 1 and stays at 1.
    const Case cases[] = {
        {"next passes the same width", kLaptop, {1280, 720}, 1, 2, "1366x768"},
        {"previous from the first wraps to the last", kLaptop, {1280, 720}, -1, 3, "1920x1080"},
        {"next from the last wraps to the first", kLaptop, {1920, 1080}, 1, 0, "1280x720"},
        {"a single mode: one whole turn", {{1280, 720, 60}}, {1280, 720}, 1, 0, "1280x720"},
        {"all share the width: one whole turn", {{1280, 720, 60}, {1280, 800, 60}, {1280, 1024, 60}}, {1280, 800}, 1, 1,
         "1280x800"},
        {"the screen listed twice: the later entry is the start", {{1280, 720, 60}, {1280, 720, 75}, {1600, 900, 60}},
         {1280, 720}, 1, 2, "1600x900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.replaceScene(std::make_unique<Scene>());
        // These pointers belong to the scene just replaced, and selector would append the new
        // marks after them.
        marks.clear();
        window(c.modes, c.screen);
        QualitySelector& q = selector();
        EXPECT_EQ(label->text, std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        q.ChooseResolution(c.step);
        EXPECT_EQ(q.currentResolution, c.index);
        EXPECT_EQ(label->text, c.shown);
        EXPECT_TRUE(applied.empty()) << "nothing is applied before Apply";
    }
}

TEST_F(QualitySelectorTest, ApplySwitchesToTheChosenModeAndKeepsItForTheNextLaunch) {
    window(kLaptop, {1280, 720});
    Display::setQualityLevel(0);
    QualitySelector& q = selector();
    // No step was taken, so this applies the mode the screen already has.
    q.ValidateResolution();
    EXPECT_EQ(applied, (std::vector<std::string>{"1280x720 full"})) << "without a full-screen switch: full screen";

    Toggle& fullScreen = UiBuilder::toggle(scene().find("Canvas")->transform, "FullScreen", "Full screen");
    q.tgl_FullScreen = &fullScreen;
    fullScreen.setIsOn(false);
    // From 1280x720 this passes 1280x800 and lands on 1366x768.
    q.ChooseResolution(1);
    q.ValidateResolution();
    EXPECT_EQ(applied.back(), "1366x768 window");
    // The zero comes from the apply hook above, which knows just the width and height.
    EXPECT_EQ(Display::currentResolution(), (DisplayResolution{1366, 768, 0}));
    EXPECT_EQ(Prefs::getInt(PrefKeys::ScreenWidth), 1366);
    EXPECT_EQ(Prefs::getInt(PrefKeys::ScreenHeight), 768);
    EXPECT_EQ(Prefs::getInt(PrefKeys::FullScreen, -1), 0);
    EXPECT_EQ(Prefs::getInt(PrefKeys::QualityLevel, -1), 0);
}

TEST_F(QualitySelectorTest, WithoutScreenModesTheChooserSaysSoAndApplyKeepsOnlyTheQuality) {
    // The constructor has reset the display and no hooks are installed, so the list of modes is
    // empty.
    QualitySelector& q = selector(); // headless: no window, no modes
    EXPECT_EQ(label->text, "No screen modes");
    q.ChooseResolution(1);
    q.ValidateResolution();
    EXPECT_EQ(label->text, "No screen modes");
    EXPECT_EQ(Prefs::getInt(PrefKeys::QualityLevel, -1), Display::qualityLevel());
    EXPECT_FALSE(Prefs::hasKey(PrefKeys::ScreenWidth));
    EXPECT_FALSE(Prefs::hasKey(PrefKeys::FullScreen));
}
