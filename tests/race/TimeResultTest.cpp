/*
 * Checks the result board of a race: the rows that appear as cars finish, the championship
 * standings behind its button, and what opens at a championship's end. The tests write finish
 * flags, places and times straight into the lap counter, let frames pass so that the board reads
 * them, and then look at the row labels. The championship manager is shared state that outlives a
 * scene change, so tests add it first and race() then replaces the scene around it. The manager's
 * track index decides whether a race leads to a next track or to the final result.
 */
#include "race/TimeResult.hpp"
#include <algorithm>
#include "ChampionshipFixture.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/objStamp.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// A race scene of bare pieces: a lap counter whose lists the test sets, four cars, and
/// a board with a row template of four labels and the championship buttons.
class TimeResultTest : public ChampionshipFixture {
protected:
    // Replaces the scene, so lap and board are set anew here and pointers from an earlier race
    // must not be kept. The first `players` cars are the human ones: with 2, cars 0 and 1 get
    // b_AutoAcceleration false, cars 2 and 3 true. The starting position 0 matches no row, since
    // places count from 1.
    void race(const std::string& mode, int players = 1) {
        engine.replaceScene(std::make_unique<Scene>("Race"));
        Prefs::setString(PrefKeys::Which_GameMode, mode);
        Prefs::setInt(PrefKeys::HowManyPlayers, players);
        Scene::Batch batch(scene());
        lap = scene().create("StartLine_lapCounter").add<LapCounter>();
        lap->enabled = false; // the test sets its lists
        for (int i = 0; i < 4; ++i) {
            GameObject& car = scene().create("Car " + std::to_string(i));
            auto* cc = car.add<CarController>();
            cc->enabled = false;
            cc->playerNumber = i + 1;
            cc->b_AutoAcceleration = i >= players;
            cc->audio_ = car.add<AudioSource>();
            lap->carController.emplace_back(cc);
        }
        lap->raceFinished.assign(4, false);
        lap->carPosition.assign(4, 0);
        lap->carTime.assign(4, 0);
        GameObject& b = scene().create("Result_Championship");
        board = b.add<TimeResult>();
        board->objScoreContent = &scene().create("Content", &b.transform);
        // The board makes its rows from this function. The labels are, in order, place, driver,
        // time and points; the "-" shows later which of them the board left alone.
        board->objScore = {"Row", [](Scene& s) -> GameObject& {
                               GameObject& row = s.create("Row");
                               for (int k = 0; k < 4; ++k) s.create("Cell", &row.transform).add<Text>()->text = "-";
                               return row;
                           }};
        auto buttonObject = [&](const char* name) -> Button* { return scene().create(name, &b.transform).add<Button>(); };
        board->btn_MainMenu = buttonObject("Btn_Menu");
        board->btn_NextPage = buttonObject("Btn_NextPage");
        board->btn_NextTrack = buttonObject("Btn_NextTrack");
        board->btn_RestartChampionship = buttonObject("Btn_Restart");
        board->objNextPage = &board->btn_NextPage->gameObject();
        board->objNextTrack = &board->btn_NextTrack->gameObject();
        board->objRestartChampionship = &board->btn_RestartChampionship->gameObject();
        // Hidden at the start, so that a later check for an active object proves the board showed
        // it.
        board->objNextTrack->setActive(false);
        board->objRestartChampionship->setActive(false);
        board->grp_Medal = &scene().create("grp_Medal", &b.transform);
        board->grp_Medal->setActive(false);
        board->txt_ScreenTitle = scene().create("Title", &b.transform).add<Text>();
        board->objTxt_Time = &scene().create("TimeHeading", &b.transform);
    }

    /// Car `car` finishes at `position` after `seconds`.
    void finish(int car, int position, float seconds) {
        lap->raceFinished[car] = true;
        lap->carPosition[car] = position;
        lap->carTime[car] = seconds;
    }

    // Column k is 0 for place, 1 for driver, 2 for time, 3 for points. at() throws for a row that
    // doesn't exist yet, which fails the test instead of reading past the end.
    std::string cell(std::size_t row, int k) const {
        return board->listScore.at(row)->transform.child(k)->gameObject().get<Text>()->text;
    }
    bool cellShown(std::size_t row, int k) const {
        return board->listScore.at(row)->transform.child(k)->gameObject().activeSelf();
    }

    /// One championship race: cars 0…3 finish at these positions, then the standings.
    void championshipRace(const std::vector<int>& positions) {
        // Times follow the places, 61 s for first to 64 s for fourth. One frame may not fill the
        // board: with {2, 4, 1, 3} the pass meets cars 0 and 1 before place 1 is taken, so just
        // car 2 gets its row. The button call then adds the missing rows before it shows the
        // standings.
        race(PrefKeys::ModeChampionship);
        for (int i = 0; i < 4; ++i) finish(i, positions[i], 60.0f + positions[i]);
        frames(1);
        board->VKZ_NextTrackOrRestartChampionship();
    }

    /// A fresh store and manager: championship 0 of three tracks, championship 1 locked.
    void resetChampionship() {
        // The manager survives a scene change, so it has to be destroyed by hand, with a frame for
        // that to take effect. The store is emptied too, or an unlock from the previous case would
        // still be there.
        if (championshipM* old = championshipM::instance.get()) scene().destroy(&old->gameObject());
        frames(1);
        Prefs::openInMemory();
        engine.replaceScene(std::make_unique<Scene>("Menu"));
        addManager(scene(), inventory({{"T1", "T2", "T3"}, {"U1"}}, {true, false}));
        frames(1);
    }

    LapCounter* lap = nullptr;
    TimeResult* board = nullptr;
};
} // namespace

TEST_F(TimeResultTest, RowsComeInPositionOrderAndWaitForAPositionStillRacing) {
    race(PrefKeys::ModeArcade);
    finish(0, 2, 61.5f);
    finish(1, 3, 62.25f);
    lap->carPosition[2] = 1; // still racing, in the lead
    lap->carPosition[3] = 4;
    frames(3);
    EXPECT_TRUE(board->listScore.empty()) << "position 1 is still racing";
    finish(2, 1, 61.0f);
    frames(1);
    ASSERT_EQ(board->listScore.size(), 1u) << "one pass in index order: car 2's row comes after cars 0 and 1";
    // After car 2's row the board waits for place 2, so this pass takes car 0 (place 2) and then
    // car 1 (place 3).
    frames(1);
    ASSERT_EQ(board->listScore.size(), 3u) << "then both waiting rows in one pass";
    finish(3, 4, 70.0f);
    frames(2);
    ASSERT_EQ(board->listScore.size(), 4u);
    // Index k is place k + 1. Car 2 won and has playerNumber 3, hence "CPU  3"; car 0 is the one
    // human. Its 61.5 s reads 1:01:500: minutes, seconds, thousandths.
    const char* names[] = {"CPU  3", "P1", "CPU  2", "CPU  4"};
    const char* times[] = {"01:000", "01:500", "02:250", "10:000"};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(cell(k, 0), std::to_string(k + 1));
        EXPECT_EQ(cell(k, 1), names[k]);
        EXPECT_EQ(cell(k, 2), std::string("1:") + times[k]);
        EXPECT_EQ(cell(k, 3), "-") << "arcade rows keep the template's points label";
        EXPECT_EQ(board->listScore[k]->name, std::to_string(k + 1));
    }
    // Four cars give 4 points for first down to 1 for fourth. listCarPosition holds car indices by
    // place, so its first entry, 2, is the winner. The counter is the place awaited next, hence 5
    // after four rows.
    EXPECT_EQ(board->listPoints, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(board->listCarPosition, (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(board->PositionCounter, 5);
}

TEST_F(TimeResultTest, PlayerTwoIsNamedInATwoPlayerRaceAndCarsFadeOut) {
    race(PrefKeys::ModeChampionship, 2);
    board->useCarName = true;
    lap->carController[0]->audio_->setVolume(1);
    // Places in index order let a single pass create the four rows, so one frame is enough.
    for (int i = 0; i < 4; ++i) finish(i, i + 1, 50.0f + static_cast<float>(i));
    frames(1);
    EXPECT_EQ(cell(0, 1), "P1");
    EXPECT_EQ(cell(1, 1), "P2");
    EXPECT_EQ(cell(2, 1), "Car 2") << "bots by their car's name";
    EXPECT_EQ(cell(0, 3), "+4");
    EXPECT_EQ(cell(3, 3), "+1");
    runSeconds(1);
    // The fade takes 0.1 of volume per second. The one frame above and the 60 of this second make
    // 61 frames of 1/60 s, which leaves about 0.898.
    EXPECT_NEAR(lap->carController[0]->audio_->volume(), 1 - 0.1f * (61.0f / 60.0f), 0.01f);
}

TEST_F(TimeResultTest, NextPageWaitsForTheStampThenCompletesTheBoardInLivePositionOrder) {
    // Two tracks, so that the first race isn't the last one and a next track is offered.
    addManager(scene(), inventory({{"T1", "T2"}}, {true}));
    frames(1);
    race(PrefKeys::ModeChampionship);
    auto* stamp = scene().create("Stamp").add<objStamp>();
    board->objStamp_01 = stamp;
    finish(1, 1, 40);
    lap->carPosition = {4, 1, 2, 3}; // cars 2 and 3 still racing, player 1 last
    frames(1);
    ASSERT_EQ(board->listScore.size(), 1u);
    board->VKZ_NextTrackOrRestartChampionship();
    EXPECT_FALSE(board->b_btn_NextTrack) << "ignored while the stamp lands";
    ASSERT_TRUE(engine.runUntil([&] { return stamp->b_AnimationEnded; }, 60 * 20));
    board->VKZ_NextTrackOrRestartChampionship();
    EXPECT_TRUE(board->b_btn_NextTrack);
    // Car 1 had its row already; the others follow by live place: car 2 at 2, car 3 at 3, car 0 at
    // 4. The same call marks the cars still racing as finished.
    EXPECT_EQ(board->listCarPosition, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(board->listPoints, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(std::all_of(lap->raceFinished.begin(), lap->raceFinished.end(), [](bool f) { return f; }));
    // The standings of the first race: the totals without "+", no time column.
    EXPECT_EQ(board->txt_ScreenTitle->text, "Global Result");
    EXPECT_EQ(cell(3, 1), "P1");
    // Last place earns 1 point, and after a single race the total equals that race's points.
    EXPECT_EQ(cell(3, 3), "1");
    EXPECT_FALSE(cellShown(3, 2));
    EXPECT_FALSE(board->objTxt_Time->activeSelf());
    EXPECT_TRUE(board->objNextTrack->activeSelf());
    EXPECT_FALSE(board->objNextPage->activeSelf());
    EXPECT_EQ(championshipM::instance->currentTrackInTheList, 1);
    // The next-page button is hidden now, so moving right from the menu button must reach the
    // button that replaced it.
    EXPECT_EQ(board->btn_MainMenu->navigation.selectOnRight.get(), board->btn_NextTrack.get());
}

TEST_F(TimeResultTest, ThreeTrackChampionshipEndsInStandingsThatMayOpenTheNext) {
    struct Case {
        std::vector<std::vector<int>> positions; // per race, positions of cars 0…3
        // Both go by rank, not by car: totals 9, 8, 8, 5 belong to cars 2, 1, 0, 3.
        std::vector<int> order, totals;
        bool unlocks;
    };
    // A race is worth 5 minus the place. In the first case car 2 comes 3rd, 2nd and 1st for 2 + 3
    // + 4 = 9, and car 0 gets 4 + 1 + 3 = 8.
    const Case cases[] = {
        // Player 1 ties car 1 on 8 points and ranks below it: nothing opens.
        {{{1, 2, 3, 4}, {4, 1, 2, 3}, {2, 4, 1, 3}}, {2, 1, 0, 3}, {9, 8, 8, 5}, false},
        {{{1, 2, 3, 4}, {1, 3, 2, 4}, {2, 1, 3, 4}}, {0, 1, 2, 3}, {11, 9, 7, 3}, true},
    };
    for (const Case& c : cases) {
        resetChampionship();
        // Taken after the reset, which destroys the manager of the previous case.
        championshipM& m = *championshipM::instance;
        const auto log = Log::capture();
        for (const auto& positions : c.positions) {
            championshipRace(positions);
            // The race just shown has already moved the index on: 1 and 2 after the first two
            // races, 3 after the last, where the title differs.
            if (m.currentTrackInTheList < 3) {
                EXPECT_EQ(board->txt_ScreenTitle->text, "Global Result");
            }
        }
        EXPECT_EQ(m.currentTrackInTheList, 3);
        EXPECT_EQ(board->txt_ScreenTitle->text, "Final Result");
        EXPECT_TRUE(board->objRestartChampionship->activeSelf());
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(cell(k, 3), std::to_string(c.totals[k])) << k;
        EXPECT_EQ(cell(0, 1), c.order[0] == 0 ? "P1" : "CPU  " + std::to_string(c.order[0] + 1));
        const auto lines = log.lines();
        const bool available = std::find(lines.begin(), lines.end(), "New Championship Available") != lines.end();
        const bool refused = std::find(lines.begin(), lines.end(), "New Championship not Available") != lines.end();
        // An unlock has to show in the log, the medal, the stored text, the lock of track U1 and
        // the manager's list alike. Comparing with c.unlocks also checks that a refusal changes
        // none of them.
        EXPECT_EQ(available, c.unlocks);
        EXPECT_EQ(refused, !c.unlocks);
        EXPECT_EQ(board->grp_Medal->activeSelf(), c.unlocks);
        EXPECT_EQ(Prefs::getString(PrefKeys::chamionnshipState), c.unlocks ? "True,True," : "True,False,");
        EXPECT_EQ(Prefs::getString(PrefKeys::trackLock("U1")) == "Unlocked", c.unlocks);
        EXPECT_EQ(m.listChampionshipState[1], c.unlocks);
    }
}

TEST_F(TimeResultTest, OneTrackChampionshipIsFinalAtOnceAndTheLastOneOpensNothing) {
    addManager(scene(), inventory({{"T1"}, {"U1"}}, {true, true}));
    frames(1);
    championshipM& m = *championshipM::instance;
    // Set before the race, so that the one-track list of championship 1 applies. Index 1 is then
    // already the end of the list, and there is no championship 2 to open.
    m.currentSelectedChampionship = 1; // the last championship
    const auto log = Log::capture();
    championshipRace({1, 2, 3, 4});
    EXPECT_EQ(board->txt_ScreenTitle->text, "Final Result");
    EXPECT_EQ(m.currentTrackInTheList, 1);
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "No more Championship not Available"), lines.end());
    EXPECT_FALSE(board->grp_Medal->activeSelf());

    // Restart: points cleared, back to the first track, which loads.
    engine.scenes().add("U1", [](Scene&) {});
    board->btn_RestartChampionship->gameObject().setActive(true);
    board->VKZ_RestartChampionship();
    EXPECT_TRUE(m.listScore.empty());
    EXPECT_EQ(m.currentTrackInTheList, 0);
    // The load may take some frames. U1 is the first track of the selected championship and was
    // registered above as an empty scene, so it can be loaded by name.
    ASSERT_TRUE(engine.runUntil([&] { return scene().name() == "U1"; }, 60));
}
