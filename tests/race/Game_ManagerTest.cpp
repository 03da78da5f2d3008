/*
 * Runs the race scene's set-up under different stored modes, player counts and scene settings,
 * then checks the cars, cameras, displays, pages and stored preferences that come out of it.
 * Preferences, and scene changes made in the callback of build(), come before the first frame,
 * because that is when the set-up is expected to finish. Later tests go on from there to the
 * pause, the end of the race and the countdown. Tests that loop over cases call resetScene()
 * first, so that no case sees the objects of the one before.
 */
#include <algorithm>
#include <string>
#include <vector>
#include "ai/TriggersAI.hpp"
#include "input/InventoryGlobalPrefs.hpp"
#include "platform/core/Log.hpp"
#include "race/RaceFixture.hpp"
#include "race/championshipM.hpp"

namespace {
class Game_ManagerTest : public RaceFixture {
protected:
    // Reads the object's own flag, so an inactive parent does not count.
    bool active(const Ref<GameObject>& obj) const { return obj->activeSelf(); }
    // One entry for each of the four slots; an empty slot counts as no bot, and isBot is not asked
    // about it.
    std::vector<bool> bots() const {
        std::vector<bool> out;
        for (int n = 1; n <= 4; ++n) out.push_back(car(n) && isBot(n));
        return out;
    }
};
} // namespace

TEST_F(Game_ManagerTest, SetUpOfOneAndTwoPlayers) {
    const struct {
        const char* what;
        int players; // 0: no key stored
        bool vertical;
        std::vector<bool> bots;
        Vec4 cam1, cam2;
        bool cam2Active, linesShown, player2Shown;
    } cases[] = {
        {"one player", 1, true, {false, true, true, true}, {0, 0, 1, 1}, kCam2SceneRect, false, false, false},
        {"two side by side", 2, true, {false, false, true, true}, {0.5f, 0, 1, 1}, kCam2SceneRect, true, true, true},
        {"two one above the other", 2, false, {false, false, true, true}, {0, 0.5f, 1, 1}, {0, -0.5f, 1, 1}, true, true,
         true},
        // Without a stored count slot 1 keeps the template's (human) driver.
        {"no player count", 0, true, {false, false, true, true}, {0.5f, 0, 1, 1}, kCam2SceneRect, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetScene();
        setMode(PrefKeys::ModeArcade, c.players);
        // Removes the key altogether, since a stored 0 would be a different case from a missing
        // count.
        if (c.players == 0) Prefs::deleteKey(PrefKeys::HowManyPlayers);
        // Selections count from 0, so this is the choice of player 2. The other slots keep 0,
        // which makes a mix-up of slots visible in the car names.
        Prefs::setInt(PrefKeys::carLastSelection(1), 1);
        build(c.vertical);
        frames(1);

        ASSERT_EQ(gm->list_Cars.size(), 4u);
        EXPECT_TRUE(gm->b_initDone);
        EXPECT_EQ(bots(), c.bots);
        for (int n = 1; n <= 4; ++n) {
            const Transform& start = scene().find("Start_Position_0" + std::to_string(n))->transform;
            EXPECT_EQ(car(n)->playerNumber, n);
            // The name holds the slot from 0 and the chosen car: slot 2 gives "Car_1_1", slot 3
            // gives "Car_2_0".
            EXPECT_EQ(car(n)->gameObject().name, "Car_" + std::to_string(n - 1) + (n == 2 ? "_1" : "_0"));
            // Cars are placed 0.15 above their start position, not exactly on it.
            EXPECT_NEAR(glm::distance(car(n)->transform().position(), start.position() + Vec3{0, 0.15f, 0}), 0, 1e-5f);
            // The dot product of two unit quaternions is 1 when they are the same rotation.
            EXPECT_NEAR(glm::dot(car(n)->transform().rotation(), start.rotation()), 1, 1e-5f);
        }
        EXPECT_EQ(rectOf(cam1), c.cam1);
        EXPECT_EQ(rectOf(cam2), c.cam2);
        EXPECT_EQ(cam2->gameObject().activeSelf(), c.cam2Active);
        EXPECT_EQ(active(gm->obj_LineSplitScreen_Part_01), c.linesShown);
        EXPECT_EQ(active(gm->obj_LineSplitScreen_Part_02), c.linesShown);
        EXPECT_EQ(active(gm->Player2Position), c.player2Shown);
        EXPECT_EQ(active(gm->Player2PositionPart2), c.player2Shown);
        EXPECT_EQ(active(gm->Player2LapCounter), c.player2Shown);
        EXPECT_TRUE(active(gm->Player1Position));
        // Only the layout with one view above the other moves this display, to the bottom right
        // corner of its parent.
        if (!c.vertical) {
            const RectTransform& rt = *gm->Player2PositionPart2->get<RectTransform>();
            EXPECT_EQ(rt.anchorMin, Vec2(1, 0));
            EXPECT_EQ(rt.anchorMax, Vec2(1, 0));
            EXPECT_EQ(rt.pivot, Vec2(0, 0));
        }
    }
}

TEST_F(Game_ManagerTest, TimeTrialPutsPlayerOneAloneOnTheLastStart) {
    // Two players are stored on purpose: a time trial has to ignore the count.
    setMode(PrefKeys::ModeTimeTrial, 2);
    Prefs::setInt(PrefKeys::carLastSelection(0), 1);
    build();
    frames(1);

    // The list keeps its four slots even with one car; the other three are null.
    ASSERT_EQ(gm->list_Cars.size(), 4u);
    EXPECT_EQ(scene().findAllWithTag("Car").size(), 1u);
    ASSERT_TRUE(car(1));
    EXPECT_FALSE(car(2) || car(3) || car(4));
    // Slot 0 with car 1, the selection stored above.
    EXPECT_EQ(car(1)->gameObject().name, "Car_0_1");
    EXPECT_FALSE(isBot(1));
    // The only car takes the fourth start position although it is player 1.
    const Transform& start = scene().find("Start_Position_04")->transform;
    EXPECT_NEAR(glm::distance(car(1)->transform().position(), start.position() + Vec3{0, 0.15f, 0}), 0, 1e-5f);
    // Positions mean nothing with a single car, so these displays are off, and so is the second
    // player's lap counter.
    for (auto* display : {&gm->Player1Position, &gm->Player1PositionPart2, &gm->Player2Position,
                          &gm->Player2PositionPart2, &gm->Player2LapCounter})
        EXPECT_FALSE(active(*display));
    EXPECT_TRUE(active(gm->Player1LapCounter));
    EXPECT_EQ(rectOf(cam1), Vec4(0, 0, 1, 1));
    EXPECT_FALSE(active(gm->obj_LineSplitScreen_Part_01));
}

// No mode is stored here. The set-up must still finish and clear away cars left in the scene, but
// leave the slots empty and the cameras without a target.
TEST_F(Game_ManagerTest, WithoutGameModeNoCarsAndNoCameras) {
    build();
    GameObject& placeholderObj = scene().create("Placeholder");
    placeholderObj.tag = "Car";
    // Disabled, so that the placeholder does not act as a car before it is removed.
    placeholderObj.add<CarController>()->enabled = false;
    // The Ref turns false once its object is destroyed, so it can be tested after the frames where
    // a plain pointer would dangle.
    Ref<GameObject> placeholder = &placeholderObj;
    frames(2);

    EXPECT_FALSE(placeholder);
    EXPECT_TRUE(scene().findAllWithTag("Car").empty());
    ASSERT_EQ(gm->list_Cars.size(), 4u);
    for (const auto& c : gm->list_Cars) EXPECT_FALSE(c);
    EXPECT_FALSE(cam2->gameObject().activeSelf());
    EXPECT_EQ(rectOf(cam1), Vec4(0, 0, 1, 1));
    EXPECT_FALSE(cam1->target);
    // The split lines keep the scene's state: no camera set-up ran.
    EXPECT_TRUE(active(gm->obj_LineSplitScreen_Part_01));
    EXPECT_TRUE(gm->b_initDone);
}

TEST_F(Game_ManagerTest, PagesAndLogOfTheSetUp) {
    setMode(PrefKeys::ModeArcade, 1);
    // Capturing starts before build(), so that lines logged while the scene is made are kept too.
    auto log = Log::capture();
    build();
    // Before the first frame the set-up page is still showing; the frame below switches to the
    // race page.
    EXPECT_EQ(menu->CurrentPage, RacePage::SetUp);
    frames(1);
    EXPECT_EQ(menu->CurrentPage, RacePage::Race);
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        // Only the start of the line is compared, so more text may follow it.
        return l.starts_with("Game Mode : Arcade | Players : 1 | Difficulty : 0 | Cars : 0 0 0 0");
    }));
    EXPECT_EQ(Prefs::getInt(PrefKeys::WeAreOnTrack), 1);
}

TEST_F(Game_ManagerTest, MissingBindingsAreWrittenAndStoredOnesKept) {
    build();
    EXPECT_EQ(Prefs::getString("PP_2_Desktop_Left"), "A");
    EXPECT_EQ(Prefs::getString("PP_1_Pad_Pause"), "Joystick1Button9");

    resetScene();
    Prefs::setString("PP_1_Desktop_Left", "Q");
    // The first build wrote this key, so it has to be taken out again. With the changed key of
    // player 1 the store is now partly filled, and only the gap may be written.
    Prefs::deleteKey("PP_2_Desktop_Left");
    build();
    EXPECT_EQ(Prefs::getString("PP_2_Desktop_Left"), "A") << "a set left half-written is completed";
    EXPECT_EQ(Prefs::getString("PP_1_Desktop_Left"), "Q");
}

// The result page comes about two seconds after the finish. 1.5 s before the pause and 0.45 s
// after it make 1.95 s, still too early; another 0.1 s makes 2.05 s. The 5 s of pause would be
// more than enough if they counted.
TEST_F(Game_ManagerTest, CongratulationDelayStandsStillWhilePaused) {
    const struct {
        const char* mode;
        int resultPage;
    } cases[] = {{PrefKeys::ModeArcade, RacePage::ArcadeResult},
                   {PrefKeys::ModeChampionship, RacePage::ChampionshipResult},
                   {PrefKeys::ModeTimeTrial, RacePage::TimeTrialEntry}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        resetScene();
        setMode(c.mode, 1);
        build();
        frames(1);
        gm->RaceIsFinished();
        EXPECT_EQ(menu->CurrentPage, RacePage::Congratulation);
        runSeconds(1.5);
        gm->Pause();
        runSeconds(5);
        EXPECT_EQ(menu->CurrentPage, RacePage::Congratulation);
        // The same call ends the pause, so the two calls have to stay paired.
        gm->Pause();
        runSeconds(0.45);
        EXPECT_EQ(menu->CurrentPage, RacePage::Congratulation);
        runSeconds(0.1);
        EXPECT_EQ(menu->CurrentPage, c.resultPage);
    }
}

// The count is kept in qualifiedint: two calls leave the panel hidden, the third shows it.
TEST_F(Game_ManagerTest, ThirdBotAtThePartyFinishEliminates) {
    build();
    GameObject& panel = scene().create("EliminatedPanel");
    panel.setActive(false);
    gm->EliminatedPanel = &panel;
    auto log = Log::capture();
    gm->botkontrol();
    gm->botkontrol();
    EXPECT_FALSE(panel.activeSelf());
    gm->botkontrol();
    EXPECT_TRUE(panel.activeSelf());
    // The whole log is compared, so the first two calls must not write a line either.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"bot kazandı"});
    EXPECT_EQ(gm->qualifiedint, 3);
}

// Here the cars come from the scene and not from the stored selection, so exactly the two placed
// ones must race and no slot is filled up with bots.
TEST_F(Game_ManagerTest, SceneCarsRaceInTestModeAndTuningZone) {
    const struct {
        const char* what;
        bool testMode, tuningZone, countdown;
        // What is expected: whether car 2 waits for the countdown, whether car 1 reads its inputs
        // at the start, and whether the test canvas is made.
        bool carsHeld, firstReadsInputs, canvasCloned;
    } cases[] = {
        {"test mode with countdown", true, false, true, true, true, true},
        {"test mode without countdown", true, false, false, false, true, true},
        {"tuning zone", false, true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetScene();
        setMode(PrefKeys::ModeArcade, 1);
        // The manager and the inventory exist by the time the callback runs, so it can change
        // their settings before the first frame.
        build(true, [&] {
            auto prefs = std::make_shared<InventoryGlobalPrefs>();
            prefs->inventoryItem.emplace_back();
            prefs->inventoryItem[0].b_TestMode = c.testMode;
            prefs->inventoryItem[0].Canvas_TestMode = {
                "TestCanvas", [](Scene& s) -> GameObject& { return s.create("TestCanvas"); }};
            gm->inventoryItemList = prefs;
            gm->b_TuningZone = c.tuningZone;
            inventory->b_Countdown = c.countdown;
            inventory->b_mobile = true;
            inventory->mobileMaxSpeedOffset = 0.3f;
            // The scene's own cars, as an editor would place them.
            for (int n = 1; n <= 2; ++n)
                scene().instantiate(bareCar(n - 1, 0)).get<CarController>()->playerNumber = n;
        });
        frames(1);

        EXPECT_EQ(scene().findAllWithTag("Car").size(), 2u);
        ASSERT_TRUE(car(1) && car(2));
        EXPECT_FALSE(car(3));
        // The mobile offset reaches cars that were placed by hand as well.
        EXPECT_FLOAT_EQ(car(2)->offsetSpeedForMobile, 0.3f);
        EXPECT_EQ(countdown->b_ActivateCountdown, c.countdown);
        EXPECT_EQ(car(2)->b_CountdownActivate, c.carsHeld);
        EXPECT_EQ(car(1)->b_InitInputWhenGameStart, c.firstReadsInputs);
        // In the tuning zone car 1 is free at once although car 2 is held: true && !true is false.
        EXPECT_EQ(car(1)->b_CountdownActivate, c.carsHeld && !c.tuningZone);
        // The factory names its object "TestCanvas", yet it is looked up as "Canvas_TestMode": the
        // set-up renames what it makes.
        EXPECT_EQ(scene().find("Canvas_TestMode") != nullptr, c.canvasCloned);
        EXPECT_EQ(menu->CurrentPage, 0) << "no set-up pages outside a normal race";
        EXPECT_EQ(cam1->target.get(), car(1)->camTarget.get());
    }
}

// With no countdown to release the cars and start the clock, the end of the set-up has to do both.
TEST_F(Game_ManagerTest, WithoutACountdownTheRaceStartsWhenSetUpIsDone) {
    setMode(PrefKeys::ModeArcade, 1);
    build(true, [&] { inventory->b_Countdown = false; });
    frames(2);
    ASSERT_TRUE(gm->b_initDone);
    ASSERT_TRUE(gm->lapcounter);
    EXPECT_TRUE(gm->lapcounter->startTimer) << "the race clock runs";
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(car(n));
        EXPECT_FALSE(car(n)->b_CountdownActivate) << "car " << n << " is released";
    }
    runSeconds(1);
    // The clock should be near one second; half of that leaves room for the frames the start
    // takes.
    EXPECT_GT(gm->lapcounter->Timer, 0.5f);
}

TEST_F(Game_ManagerTest, SlotWithoutStartPositionGetsNoCar) {
    setMode(PrefKeys::ModeArcade, 1);
    // An inactive start position counts as missing.
    build(true, [&] { scene().find("Start_Position_03")->setActive(false); });
    frames(1);
    EXPECT_EQ(scene().findAllWithTag("Car").size(), 3u);
    EXPECT_FALSE(car(3));
    // The cars after the gap keep their own numbers; car 4 does not move up to slot 3.
    for (int n : {1, 2, 4}) EXPECT_EQ(car(n)->playerNumber, n);
    EXPECT_EQ(cam1->target.get(), car(1)->camTarget.get());
}

TEST_F(Game_ManagerTest, AiVolumesReceiveTheCarList) {
    setMode(PrefKeys::ModeArcade, 1);
    build();
    GameObject& volume = scene().create("TriggerAI_0");
    // Volumes are found by this tag. It is set before the first frame, in time for the set-up to
    // hand out the list.
    volume.tag = "TriggerAI";
    auto* triggers = volume.add<TriggersAI>();
    frames(1);
    ASSERT_EQ(triggers->l_Cars.size(), 4u);
    // Slot n sits at index n - 1, so the volume's list has the same order as the manager's.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(triggers->l_Cars[n - 1].get(), car(n)->gameObject().get<CarAI>());
}

TEST_F(Game_ManagerTest, AChampionshipRaceTakesTheTracksOwnDifficulty) {
    auto inv = std::make_shared<championshipInventory>();
    // The first championship stays empty, so that reading the wrong one cannot give the expected
    // difficulty.
    inv->listOfChampionship.resize(2);
    inv->listOfChampionship[1].scenesName = {"A", "B"};
    inv->listOfChampionship[1].AI_Difficulty = {1, 2};
    for (bool partyLevel : {false, true}) {
        resetScene();
        setMode(PrefKeys::ModeChampionship, 1);
        // Neither difficulty in the list is 0, so the stored choice shows whether the set-up
        // replaced it.
        Prefs::setInt(PrefKeys::DifficultyChoise, 0);
        championshipM& m = *scene().create("championshipManager").add<championshipM>();
        m.champInventory = inv;
        m.currentSelectedChampionship = 1;
        // Index 1 is track "B", whose difficulty is 2.
        m.currentTrackInTheList = 1;
        build(true, [&] { gm->b_PartyLevel = partyLevel; });
        frames(1);
        // A party level keeps the player's stored 0; any other championship race overwrites it
        // with the 2 of its track.
        EXPECT_EQ(Prefs::getInt(PrefKeys::DifficultyChoise), partyLevel ? 0 : 2) << partyLevel;
        scene().destroy(&m.gameObject()); // it would live on into the next scene
        frames(1);
    }
}
