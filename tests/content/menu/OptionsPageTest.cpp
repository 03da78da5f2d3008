/*
 * Drives the options and graphics pages of the real menu scene and checks that a setting reaches
 * the audio or display side, the stored preferences and the widgets alike. A test first stores
 * preferences or installs display hooks, then calls openMenu(), and only then uses show() and the
 * widget helpers, which need the loaded menu. Some steps use keys and so depend on the focus,
 * others press a button directly by its path. Display settings are global, so the fixture resets
 * them before and after each test.
 */
#include "content/GameScenes.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/system/Display.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Slider.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "platform/ui/widgets/Toggle.hpp"
#include "support/EngineFixture.hpp"

namespace {
/// The menu scene as the game loads it, with the options (4) and graphics (7) pages at hand.
class OptionsPageTest : public EngineFixture {
protected:
    OptionsPageTest() {
        // Clears hooks and quality left by an earlier test, so the menu starts from the defaults.
        Display::reset();
        Prefs::openInMemory();
        registerGameScenes(engine.scenes());
    }
    ~OptionsPageTest() override { Display::reset(); }

    void openMenu() {
        engine.scenes().loadNow(1);
        frames(1);
        // Set only here, so show() and the page checks must not be used before openMenu().
        menu = scene().find("Canvas_MainMenu")->get<Menu_Manager>();
    }
    void show(int page) {
        menu->GoToOtherPageWithHisNumber(page);
        frames(2);
    }
    GameObject& on(const char* page, const char* path) {
        // The page is part of the lookup because names such as Btn_Back occur on more than one
        // page. The steps are dereferenced unchecked, so a wrong path ends the test run instead of
        // failing a check.
        return scene().find("Canvas_MainMenu")->transform.find(page)->find(path)->gameObject();
    }
    void press(const char* page, const char* path) {
        // Goes to the button itself, past pointer and focus, so it works whatever is selected.
        on(page, path).get<Button>()->press();
        frames(2);
    }
    void tap(KeyCode k) {
        input.tap(k);
        frames(2);
    }
    Slider& volumeSlider() { return *on("Page_Options", "Row_Slider_Volume/Slider_Volume").get<Slider>(); }
    Toggle& soundSwitch() { return *on("Page_Options", "Mute").getInChildren<Toggle>(true); }
    /// Heard, stored, shown on the slider and on the switch.
    void expectVolume(float v, bool soundOn) {
        EXPECT_FLOAT_EQ(Audio::masterVolume(), v);
        // The default of -1 is no valid volume, so a key that was never written fails the check.
        EXPECT_FLOAT_EQ(Prefs::getFloat(PrefKeys::GlobalVolume, -1), v);
        EXPECT_FLOAT_EQ(volumeSlider().value(), v);
        EXPECT_EQ(soundSwitch().isOn(), soundOn);
    }
    // Low, medium, high in this order, so {false, false, true} means high.
    std::vector<bool> qualityMarks() {
        std::vector<bool> out;
        for (const char* level : {"Btn_Quality_Low", "Btn_Quality_Medium", "Btn_Quality_High"})
            out.push_back(on("Page_Graphics", level).transform.find("Box/Checkmark")->gameObject().activeSelf());
        return out;
    }

    Menu_Manager* menu = nullptr;
};
} // namespace

TEST_F(OptionsPageTest, TheStoredVolumeIsHeardFromTheMenusFirstFrameUnderTheMusic) {
    // Stored before the menu loads, since the point is that the volume already holds in the first
    // frame.
    Prefs::setFloat(PrefKeys::GlobalVolume, 0.3f);
    openMenu();
    EXPECT_EQ(menu->CurrentPage, 0);
    expectVolume(0.3f, true);
    AudioSource& music = *scene().find("Menu_Music")->get<AudioSource>();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop);
    EXPECT_LT(music.volume(), 0.1f) << "it fades in";
    runSeconds(1);
    // This is the music's own level after the fade. The master volume of 0.3 is separate and does
    // not show in it.
    EXPECT_FLOAT_EQ(music.volume(), 0.35f);
}

TEST_F(OptionsPageTest, TheSliderAndTheSoundSwitchDriveTheMasterVolumeFromTheKeyboard) {
    openMenu();
    show(4);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &volumeSlider().gameObject());
    // The volume starts at 1 and each press takes off 0.1, so two presses give 0.8.
    tap(KeyCode::LeftArrow);
    tap(KeyCode::LeftArrow);
    expectVolume(0.8f, true);
    tap(KeyCode::DownArrow);
    ASSERT_EQ(EventSystem::current()->currentSelectedGameObject()->name, "Mute");
    tap(KeyCode::Return);
    expectVolume(0.0f, false);
    // Switching the sound back on gives 0.5, not the 0.8 from before it was muted.
    tap(KeyCode::Return);
    expectVolume(0.5f, true);
    // From silence the slider switches the sound back on at its own value.
    tap(KeyCode::Return);
    // The last Return muted the sound with the focus on the switch; Up goes back to the slider,
    // and one step from 0 gives 0.1, which also has to turn the switch on.
    tap(KeyCode::UpArrow);
    tap(KeyCode::RightArrow);
    expectVolume(0.1f, true);
}

TEST_F(OptionsPageTest, OptionsLeadToGraphicsControlsAndBackToTheHub) {
    openMenu();
    show(4);
    press("Page_Options", "Btn_Graphics");
    EXPECT_EQ(menu->CurrentPage, 7);
    press("Page_Graphics", "Btn_Back");
    EXPECT_EQ(menu->CurrentPage, 4);
    press("Page_Options", "Btn_Controls");
    EXPECT_EQ(menu->CurrentPage, 5);
    // Returns straight to the options page, as this test does not cover the way back from the
    // controls.
    show(4);
    press("Page_Options", "Btn_Back");
    EXPECT_EQ(menu->CurrentPage, 0);
    show(4);
    press("Page_Options", "Btn_TouchButtons");
    EXPECT_EQ(Prefs::getInt(PrefKeys::TouchButtons, -1), 1) << "the touch-button switch sits on the options page";
}

TEST_F(OptionsPageTest, GraphicsWithoutScreenModesSaysSoAndKeepsTheQualityChosen) {
    openMenu();
    // No display hooks are installed here, so there is no list of screen modes to step through.
    show(7);
    EXPECT_EQ(on("Page_Graphics", "Panel_Resolution/Txt_Resolution").get<Text>()->text, "No screen modes");
    EXPECT_EQ(qualityMarks(), (std::vector<bool>{false, false, true}));
    press("Page_Graphics", "Btn_Quality_Low");
    // The choice takes effect as soon as the button is pressed; the stored value is checked after
    // Apply.
    EXPECT_EQ(Display::qualityLevel(), 0);
    EXPECT_EQ(qualityMarks(), (std::vector<bool>{true, false, false}));
    press("Page_Graphics", "Btn_SizeNext");
    press("Page_Graphics", "Btn_Apply");
    EXPECT_EQ(Prefs::getInt(PrefKeys::QualityLevel, -1), 0);
    // Stepping and applying without a mode must not store a size, while the quality above is still
    // kept.
    EXPECT_FALSE(Prefs::hasKey(PrefKeys::ScreenWidth));
}

TEST_F(OptionsPageTest, GraphicsStepsToAScreenModeAndApplyUsesAndKeepsIt) {
    std::vector<std::string> applied;
    // Stands for the window: the hooks below read and change it by reference, so they are usable
    // only while this test's locals exist.
    DisplayResolution screen{1280, 720, 0};
    Display::Hooks window;
    window.listResolutions = [] {
        return std::vector<DisplayResolution>{{1280, 720, 60}, {1280, 800, 60}, {1366, 768, 60}, {1920, 1080, 60}};
    };
    window.currentResolution = [&] { return screen; };
    window.applyResolution = [&](int w, int h, bool full) {
        screen = {w, h, 0};
        // A record of each call, so the test can check both the values and that there was just
        // one.
        applied.push_back(std::to_string(w) + "x" + std::to_string(h) + (full ? " full" : " window"));
    };
    Display::installHooks(window);
    openMenu();
    show(7);
    const Text& size = *on("Page_Graphics", "Panel_Resolution/Txt_Resolution").get<Text>();
    EXPECT_EQ(size.text, "1280x720");
    press("Page_Graphics", "Btn_SizeNext");
    // 1280x800 is passed over. It has a ratio of 1.6, while the other listed modes are close to
    // 1.78.
    EXPECT_EQ(size.text, "1366x768");
    press("Page_Graphics", "Btn_SizePrevious");
    press("Page_Graphics", "Btn_SizePrevious");
    // The first step back returns to 1280x720, the second wraps from the start of the list to its
    // end.
    EXPECT_EQ(size.text, "1920x1080");
    // Stepping only changes the text; the window is left alone until Apply.
    EXPECT_TRUE(applied.empty());
    press("Page_Graphics", "Btn_FullScreen");
    press("Page_Graphics", "Btn_Apply");
    EXPECT_EQ(applied, (std::vector<std::string>{"1920x1080 full"}));
    EXPECT_EQ(Prefs::getInt(PrefKeys::ScreenWidth), 1920);
    EXPECT_EQ(Prefs::getInt(PrefKeys::ScreenHeight), 1080);
    EXPECT_EQ(Prefs::getInt(PrefKeys::FullScreen), 1);
    // The quality was not touched here, yet Apply stores the current level along with the screen
    // mode.
    EXPECT_EQ(Prefs::getInt(PrefKeys::QualityLevel, -1), Display::qualityLevel());
}
