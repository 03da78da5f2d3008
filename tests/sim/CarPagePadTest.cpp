/*
 * Checks how the menu's car page answers a controller's stick, from SDL's event queue to the
 * stored car choice. The fixture builds the menu on an in-memory store, and a test opens the car
 * page, plugs in a virtual pad and sets its stick axis. run then passes the events on and steps
 * frames, and chosen reads the result back from the preferences.
 */
#include <SDL.h>
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "input/InputDefaults.hpp"
#include "platform/backends/sdl/SdlInput.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/Prefs.hpp"
#include "support/EngineFixture.hpp"
#include "support/VirtualPad.hpp"

namespace {
/// The menu's car page driven by a pad that SDL makes up (a virtual controller), plugged
/// in after the page opened, through the real event queue and the game's default bindings.
class CarPagePadTest : public EngineFixture {
protected:
    CarPagePadTest() {
        Prefs::openInMemory();
        InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
        Input::setBackend(&sdl);
        engine.scenes().add("MainMenu", [](Scene& s) { MenuRecipe::build(s, {}); });
        engine.scenes().loadNow(0);
        run(2);
    }
    // The unplugging gets one last frame while the backend is still set. The backend must then be
    // cleared here, since sdl is a member and is destroyed before the base fixture.
    ~CarPagePadTest() override {
        unplug();
        run(1);
        Input::setBackend(nullptr);
    }
    void unplug() { unplugVirtualPad(pad); }
    // Events are pumped before each frame, so a stick change made by the test is seen in the very
    // next one.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            pumpSdlEvents(sdl);
            frames(1);
        }
    }
    bool plugIn(const char* name = "Late Pad") {
        pad = plugVirtualPad(name);
        return pad != nullptr;
    }
    void stickX(Sint16 value) { SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, value); }
    // With nothing stored this gives -1, which cannot be mistaken for car 0.
    static int chosen() { return Prefs::getInt(PrefKeys::carLastSelection(0), -1); }

    SdlInput sdl;
    SDL_Joystick* pad = nullptr;
};

TEST_F(CarPagePadTest, APadPluggedInOnThePageBrowsesOneCarPerPush) {
    scene().find("Canvas_MainMenu")->get<Menu_Manager>()->GoToOtherPageWithHisNumber(static_cast<int>(MenuPage::Cars));
    run(2);
    ASSERT_EQ(chosen(), 0);
    if (!plugIn()) GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    run(2);
    ASSERT_EQ(sdl.padCount(), 1);

    stickX(32767);
    run(40);
    EXPECT_EQ(chosen(), 1) << "held, the stick moves the choice once";
    // The stick has to be seen at rest before a second push counts, hence the frames run between
    // the two.
    stickX(0);
    run(2);
    stickX(32767);
    run(10);
    EXPECT_EQ(chosen(), 2);
    stickX(0);
    run(2);
    stickX(-32768);
    run(10);
    EXPECT_EQ(chosen(), 1);
}

TEST_F(CarPagePadTest, APadUnpluggedMidPushLeavesNothingStuckAndTheNextPadBrowses) {
    scene().find("Canvas_MainMenu")->get<Menu_Manager>()->GoToOtherPageWithHisNumber(static_cast<int>(MenuPage::Cars));
    run(2);
    if (!plugIn()) GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    run(2);
    stickX(32767);
    run(5);
    ASSERT_EQ(chosen(), 1);
    // The stick is still at full right here, so no return to the centre is sent before the pad
    // goes.
    unplug();
    run(5);
    EXPECT_EQ(sdl.padCount(), 0);
    EXPECT_EQ(chosen(), 1);

    ASSERT_TRUE(plugIn("Another Pad"));
    run(2);
    stickX(32767);
    run(5);
    EXPECT_EQ(chosen(), 2) << "the latch of the lost pad's push does not hold the new one";
}
} // namespace
