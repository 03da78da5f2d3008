/*
 * Checks that a two-player race pauses and shows a panel when a player's pad is lost, and goes on
 * once another pad or a key answers. The fixture sets the preferences and the input backend, the
 * test plugs its pads and loads the track, and run() then carries SDL's events into the engine
 * frame by frame. Both losses happen in one race, so the later steps build on the state left by
 * the earlier ones.
 */
#include <SDL.h>
#include <vector>
#include "content/TrackFile.hpp"
#include "content/TrackRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "input/InputDefaults.hpp"
#include "input/PadLostPause.hpp"
#include "platform/backends/sdl/SdlInput.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/Prefs.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "race/PauseManager.hpp"
#include "support/EngineFixture.hpp"
#include "support/VirtualPad.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// A two-player race driven by pads that SDL makes up (virtual controllers), plugged in and
/// out through the real event queue, with the game's default bindings.
class PadLostRaceTest : public EngineFixture {
protected:
    PadLostRaceTest() {
        // The in-memory store is opened first, so that the settings and bindings written next go
        // there and not to a file.
        Prefs::openInMemory();
        Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeArcade);
        Prefs::setInt(PrefKeys::HowManyPlayers, 2);
        InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
        Input::setBackend(&sdl);
    }
    ~PadLostRaceTest() override {
        for (std::size_t i = 0; i < pads.size(); ++i) unplug(i);
        // One more pumped frame delivers the removals while the backend is still set; it is
        // cleared afterwards because sdl is a member and dies with the fixture.
        run(1);
        Input::setBackend(nullptr);
    }
    void loadRace() {
        const TrackData track = *TrackFile::resolve("Pinewood");
        engine.scenes().add(track.name, TrackRecipe::recipe(track, {}));
        engine.scenes().loadNow(engine.scenes().indexOf(track.name));
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            // Events are pumped before the frame, so a change made just before run(1) is seen
            // within that one frame.
            pumpSdlEvents(sdl);
            frames(1);
        }
    }
    bool plug(const char* name) {
        SDL_Joystick* pad = plugVirtualPad(name);
        if (pad) pads.push_back(pad);
        return pad != nullptr;
    }
    void unplug(std::size_t i) { unplugVirtualPad(pads[i]); }
    template <class T>
    T& on(const char* name) { return *scene().find(name)->get<T>(); }
    // Players count from 1 and the list from 0: car(2) is list_Cars[1].
    CarController& car(int n) { return *Game_Manager::instance->list_Cars[static_cast<std::size_t>(n - 1)]; }
    bool paused() { return on<PauseManager>("PauseManager").paused(); }
    bool panelShown() { return on<PadLostPause>("PadLostPause").panel->activeInHierarchy(); }

    SdlInput sdl;
    // An unplugged pad keeps its entry, so the third pad plugged is pads[2] whatever has gone
    // before.
    std::vector<SDL_Joystick*> pads;
};

TEST_F(PadLostRaceTest, Player2sPadUnpluggedMidRaceHoldsTheRaceUntilAnotherPadDrivesTheCar) {
    if (!plug("Pad One") || !plug("Pad Two")) GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    loadRace();
    run(260);
    // The throttle checks mean something only once the race timer runs.
    ASSERT_TRUE(on<LapCounter>("StartLine_lapCounter").startTimer);
    SDL_JoystickSetVirtualAxis(pads[1], SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    run(30);
    ASSERT_GT(car(2).Input_Acceleration, 0.5f);

    unplug(1);
    run(1);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(car(2).Input_Acceleration, 0.0f);
    run(60);
    EXPECT_TRUE(paused()) << "until a pad comes or a key is pressed";

    ASSERT_TRUE(plug("Pad Three"));
    run(1);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(panelShown());
    run(20);
    EXPECT_LT(car(2).Input_Acceleration, 0.1f) << "no throttle stuck from the lost pad";
    SDL_JoystickSetVirtualAxis(pads[2], SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    run(30);
    EXPECT_GT(car(2).Input_Acceleration, 0.5f) << "the new pad drives player 2's car";
    // Player 1's car stays idle, which shows that the new pad feeds player 2 alone.
    EXPECT_LT(car(1).Input_Acceleration, 0.1f);

    // Pad one goes: a press on the keyboard answers, and player 1 drives with the keys.
    unplug(0);
    run(1);
    ASSERT_TRUE(paused());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_UP;
    key.key.keysym.scancode = SDL_SCANCODE_UP;
    // The key-down goes straight to the backend and no key-up follows, so the one press both ends
    // the pause and holds the throttle for the 30 frames.
    sdl.handleEvent(&key);
    run(30);
    EXPECT_FALSE(paused());
    EXPECT_GT(car(1).Input_Acceleration, 0.5f);
}
} // namespace
