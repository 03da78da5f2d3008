/*
 * Runs a loaded race scene with scripted pads and keys, and checks that losing a player's pad
 * holds the race until a pad takes its number again or a key answers the message. Each test calls
 * load first, since it writes the preferences the scene starts from, and most then call toRace to
 * run out the countdown. Input goes in through the fixture's input object, frames let the scene
 * react, and the components are then read by object name. The lap timer is the main evidence: it
 * stands while the race is held and grows while it runs.
 */
#include <gtest/gtest.h>
#include "content/TrackFile.hpp"
#include "content/TrackRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "input/BindingKey.hpp"
#include "input/InputDefaults.hpp"
#include "input/PadLostPause.hpp"
#include "input/SetupInputs.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Countdown.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "race/PauseManager.hpp"
#include "race/RacePage.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// A real race scene with the default bindings, one pad per player plugged in before it.
class PadLostPauseTest : public EngineFixture {
protected:
    PadLostPauseTest() { Prefs::openInMemory(); }

    // The mode, player count, bindings and pads are all in place before loadNow, so the scene
    // starts with them. A failed ASSERT_EQ leaves only this helper, not the calling test.
    void load(int players) {
        Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeArcade);
        Prefs::setInt(PrefKeys::HowManyPlayers, players);
        InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
        // Pad numbers start at 1 and match player numbers, so unplugPad(2) in a test takes player
        // 2's pad.
        for (int p = 1; p <= players; ++p) ASSERT_EQ(input.plugPad("Pad " + std::to_string(p)), p);
        const TrackData track = *TrackFile::resolve("Pinewood");
        engine.scenes().add(track.name, TrackRecipe::recipe(track, {}));
        engine.scenes().loadNow(engine.scenes().indexOf(track.name));
        frames(2);
    }
    /// Through the countdown, until the race time runs.
    void toRace() {
        runSeconds(4.2);
        ASSERT_TRUE(lap().startTimer);
    }

    // The find result is dereferenced unchecked, so the name must exist in the loaded scene.
    template <class T>
    T& on(const char* name) { return *scene().find(name)->get<T>(); }
    PadLostPause& lost() { return on<PadLostPause>("PadLostPause"); }
    PauseManager& pause() { return on<PauseManager>("PauseManager"); }
    LapCounter& lap() { return on<LapCounter>("StartLine_lapCounter"); }
    Menu_Manager& menu() { return on<Menu_Manager>("Canvas_MainMenu"); }
    // Cars are counted from 1 like the players: car(2) reads index 1.
    CarController& car(int n) { return *Game_Manager::instance->list_Cars[static_cast<std::size_t>(n - 1)]; }
    bool panelShown() { return lost().panel->activeInHierarchy(); }
    void tap(KeyCode k) {
        input.tap(k);
        frames(2);
    }
    /// Still: the race time stands and the panel shows.
    void expectHeld() {
        // The time is taken before the second runs, so an equal value afterwards shows that
        // nothing advanced. Checking the pause and panel after it also catches a hold that ends by
        // itself.
        const float t = lap().Timer;
        runSeconds(1);
        EXPECT_TRUE(pause().paused());
        EXPECT_TRUE(panelShown());
        EXPECT_FLOAT_EQ(lap().Timer, t);
    }
    // Moves the race on by ten frames itself, because only a growing timer proves that it runs.
    void expectRacing() {
        EXPECT_FALSE(pause().paused());
        EXPECT_FALSE(panelShown());
        const float t = lap().Timer;
        frames(10);
        EXPECT_GT(lap().Timer, t);
    }
};

TEST_F(PadLostPauseTest, AnUnpluggedPadHoldsTheRaceAndAnotherPadInItsPlaceDrivesOn) {
    load(2);
    toRace();
    // With the default bindings axis 6 accelerates and axis 1 steers. Both are left at full when
    // the pad goes, so the zeros expected below show that held input is dropped.
    input.setAxis("Joystick2Axis6", 1);
    input.setAxis("Joystick2Axis1", 1);
    runSeconds(1);
    ASSERT_GT(car(2).Input_Acceleration, 0.5f);
    ASSERT_GT(car(2).btn_Rotation, 0.1f);

    input.unplugPad(2);
    frames(1);
    EXPECT_TRUE(pause().paused());
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(lost().label->text, "Controller disconnected — reconnect it or press any key");
    EXPECT_EQ(lost().players->text, "Player 2");
    EXPECT_EQ(car(2).Input_Acceleration, 0.0f) << "nothing held carries over";
    EXPECT_EQ(car(2).btn_Rotation, 0.0f);
    expectHeld();

    // Player 1's pad goes too, and comes back first: the race waits for player 2's.
    input.unplugPad(1);
    frames(1);
    EXPECT_EQ(lost().players->text, "Players 1 and 2");
    // Numbers 1 and 2 are both free here, and the first pad plugged in gets 1. Player 2 therefore
    // still lacks a pad, and the next one plugged in gets 2.
    ASSERT_EQ(input.plugPad("Pad 1"), 1);
    frames(1);
    EXPECT_EQ(lost().players->text, "Player 2");
    expectHeld();

    ASSERT_EQ(input.plugPad("Someone else's pad"), 2);
    frames(1);
    expectRacing();
    EXPECT_EQ(car(2).Input_Acceleration, 0.0f) << "the new pad holds nothing yet";
    input.setAxis("Joystick2Axis6", 1);
    runSeconds(0.5);
    EXPECT_GT(car(2).Input_Acceleration, 0.5f) << "the new pad drives player 2's car";
    EXPECT_EQ(car(1).Input_Acceleration, 0.0f);
}

TEST_F(PadLostPauseTest, AnyKeyOrButtonGoesOnWithTheKeyboardAndIsSpentOnTheMessage) {
    load(1);
    toRace();
    // The last entry is a button of pad 2, which no player uses here, so even that counts as an
    // answer. Each round plugs pad 1 back in to give the next key the same starting state.
    for (KeyCode key : {KeyCode::P, KeyCode::Return, KeyCode::Escape, KeyCode::Mouse0, KeyCode::Joystick2Button16}) {
        SCOPED_TRACE(keyName(key));
        input.unplugPad(1);
        frames(1);
        ASSERT_TRUE(pause().paused());
        tap(key);
        expectRacing();
        EXPECT_EQ(menu().CurrentPage, RacePage::Race) << "not the pause page";
        ASSERT_EQ(input.plugPad("Pad 1"), 1);
        frames(1);
        expectRacing();
    }
    input.unplugPad(1);
    frames(1);
    // Pressed and not released, unlike the taps above: the same hold that closes the message must
    // carry on as acceleration.
    input.press(KeyCode::UpArrow);
    runSeconds(0.5);
    EXPECT_FALSE(pause().paused());
    EXPECT_GT(car(1).Input_Acceleration, 0.5f) << "the key that answered drives at once";
}

TEST_F(PadLostPauseTest, OnlyAPlayersPadCountsAndTheCountdownStandsToo) {
    load(1);
    // The only player has pad 1, so the spare gets number 2 and belongs to nobody.
    ASSERT_EQ(input.plugPad("Spare"), 2);
    runSeconds(1);
    ASSERT_TRUE(on<Countdown>("Game_Manager").b_ActivateCountdown);
    input.unplugPad(2);
    frames(1);
    EXPECT_FALSE(pause().paused()) << "no player drives with pad 2";

    input.unplugPad(1);
    frames(1);
    ASSERT_TRUE(pause().paused());
    // About 1 s of countdown has passed. The 3 s run while paused must not count, and the 4 s
    // after replugging bring the total to about 5 s, more than the 4.2 s that toRace allows.
    const float left = on<Countdown>("Game_Manager").Timer;
    runSeconds(3);
    EXPECT_FLOAT_EQ(on<Countdown>("Game_Manager").Timer, left);
    EXPECT_TRUE(car(1).b_CountdownActivate) << "the cars are still held at the start";
    input.plugPad("Pad 1");
    runSeconds(4);
    EXPECT_FALSE(car(1).b_CountdownActivate);
    EXPECT_TRUE(lap().startTimer);
}

TEST_F(PadLostPauseTest, ARaceOnThePausePageStaysThere) {
    load(1);
    toRace();
    tap(KeyCode::P);
    ASSERT_EQ(menu().CurrentPage, RacePage::Pause);
    ASSERT_TRUE(pause().paused());
    input.unplugPad(1);
    frames(1);
    EXPECT_TRUE(panelShown());
    // Two pauses overlap: the player's own and the lost pad's. The first P ends only the message,
    // and the second one below resumes the race.
    tap(KeyCode::P);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(pause().paused()) << "the key answered the message, not the pause page";
    EXPECT_EQ(menu().CurrentPage, RacePage::Pause);
    tap(KeyCode::P);
    EXPECT_FALSE(pause().paused());
}

TEST_F(PadLostPauseTest, APadLostWhileRemappingInTheRaceLeavesThePageUsable) {
    load(1);
    toRace();
    tap(KeyCode::P);
    menu().GoToOtherPageWithHisNumber(RacePage::Controls);
    frames(2);
    SetupInputs& setup = *scene().find("Page_Controls")->get<SetupInputs>();
    EventSystem& events = on<EventSystem>("EventSystem");
    events.setSelectedGameObject(scene().find("Btn_Choose_Controller_J1"));
    tap(KeyCode::Return);
    ASSERT_EQ(setup.s_ControllerType, SetupInputs::kGamepad);
    // This row waits for a pad button, so losing the pad must both show the panel and end the
    // wait.
    events.setSelectedGameObject(scene().find(SetupInputs::rowButtonName(1, BindingKey::RespawnAction)));
    tap(KeyCode::Return);
    ASSERT_TRUE(setup.b_WaitForInputs);

    input.unplugPad(1);
    frames(2);
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(setup.b_WaitForInputs) << "the row gives up waiting for the lost pad";
    EXPECT_FALSE(events.sendNavigationEvents) << "nothing moves under the message";
    // Return would also open the focused row, so this key shows whether the answer leaks through
    // to the page under the message.
    tap(KeyCode::Return);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(setup.b_WaitForInputs) << "the key that answered opens no row";
    EXPECT_TRUE(events.sendNavigationEvents);
    EXPECT_TRUE(pause().paused());
    EXPECT_EQ(menu().CurrentPage, RacePage::Controls);
}
} // namespace
