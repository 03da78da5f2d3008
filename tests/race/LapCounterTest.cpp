/*
 * Runs a LapCounter in the bare race scene of RaceFixture and checks its texts, ranking, finish
 * handling, standings and pause. The cars do not drive themselves: a test writes lap count and
 * distance with drive, runs a frame so that the places are worked out, and calls cross to stand
 * for a car entering the start/finish trigger. The order matters, because a crossing reads the lap
 * count already stored. Where an exact time is expected, Timer is written by hand directly before
 * the crossing, with no frame between.
 */
#include <cstdio>
#include <string>
#include <vector>
#include "race/RaceFixture.hpp"

// Minutes appear only from one minute up and have no upper wrap, so 3725 seconds reads 62:05:000
// and not an hour. Seconds keep two digits and thousandths three, which is why 5.25 gives 05:250.
// 599.999 guards the edge where rounding up would show ten minutes.
TEST(LapCounterTimeText, MinutesSecondsMilliseconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {5.25f, "05:250"}, {75.5f, "1:15:500"}, {599.999f, "9:59:999"}, {600.0f, "10:00:000"}, {3725.0f, "62:05:000"},
        {0.0f, "00:000"},
    };
    for (const auto& c : cases) EXPECT_EQ(LapCounter::raceTimeText(c.seconds), c.text) << c.seconds;
}

namespace {
class LapCounterTest : public RaceFixture {
protected:
    /// An arcade race of four cars, lists filled, the race time not yet running.
    void startRace(int players, bool lapCounterOn = true) {
        setMode(PrefKeys::ModeArcade, players);
        build();
        // Has to be written before the frames below, during which the lap counter sets itself up;
        // its b_ActivateLapCounter already reflects the switch when startRace returns.
        inventory->b_LapCounter = lapCounterOn;
        frames(2);
        ASSERT_TRUE(lap->initDone);
        // Distances given to drive are from here on positions on a loop 100 long, so lap 2 at 5
        // lies 10 ahead of lap 1 at 95.
        lap->trackLengthReference = 100;
    }
    void runRace() {
        gm->RaceStart();
        frames(1);
    }
    // Indexed by grid slot, not by place: element 0 is the place of car 1. {4, 3, 2, 1} therefore
    // means that car 4 leads.
    std::vector<int> positions() const { return lap->carPosition; }
};
} // namespace

TEST_F(LapCounterTest, ListsAndTextsBeforeTheStart) {
    startRace(1);
    EXPECT_EQ(lap->car.size(), 4u);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(lap->carController[n - 1].get(), car(n));
    EXPECT_TRUE(lap->player2IsManageByCPU);
    EXPECT_EQ(lap->Txt_P1_Lap->text, "Lap 1/3");

    // Until the time runs every car holds its grid slot's place, whatever the order on the road.
    for (int n = 1; n <= 4; ++n) drive(n, 1, 10.0f * n);
    // The distances 10 to 40 would rank the cars 4, 3, 2, 1 if the road order counted already, so
    // keeping 1, 2, 3, 4 shows that the grid decides.
    frames(1);
    EXPECT_EQ(lap->Txt_P1->text, "1/4");
    EXPECT_EQ(lap->Txt_P2->text, "2/4");
    EXPECT_EQ(positions(), (std::vector<int>{1, 2, 3, 4}));
    // Turns the road order round to 40, 30, 20, 10, so the live ranking after the start has to
    // arrive at the same places as the grid.
    for (int n = 1; n <= 4; ++n) drive(n, 1, 50.0f - 10 * n);

    runRace();
    frames(14); // past one refresh period of the position texts
    EXPECT_EQ(positions(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(lap->Txt_P1->text, "1/4");
    EXPECT_EQ(lap->Txt_P2->text, "2/4");
    EXPECT_GT(lap->Timer, 0.2f);
    // The text is compared with the Timer of the same frame, so a label lagging one frame behind
    // would fail here.
    EXPECT_EQ(lap->Txt_Timer->text, LapCounter::raceTimeText(lap->Timer));
}

// The empty slot keeps its element in the lists with place 0, and the slot after it moves up, so
// car 4 stands third. The total in the text still counts slots and stays at 4.
TEST_F(LapCounterTest, GridPlacesPassOverASlotWithoutACar) {
    setMode(PrefKeys::ModeArcade, 2);
    // Slot 3 has no start position (a field bigger than the grid leaves such slots empty).
    build(true, [&] { scene().find("Start_Position_03")->name = "Start_Position_off"; });
    frames(2);
    // The lists are indexed by slot, so index 2 is slot 3, whose start object can no longer be
    // found by name.
    ASSERT_FALSE(lap->car[2]);
    frames(1);
    EXPECT_EQ(positions(), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(lap->Txt_P2->text, "2/4");
}

TEST_F(LapCounterTest, RankingByLapsAndDistanceWithTiesInGridOrder) {
    startRace(1);
    runRace();
    const struct {
        int laps[4];
        float dist[4];
        std::vector<int> expected;
    } cases[] = {
        {{2, 1, 1, 1}, {1, 90, 80, 70}, {1, 2, 3, 4}},   // a lap counts more than any distance
        {{1, 1, 1, 1}, {10, 20, 30, 40}, {4, 3, 2, 1}},
        {{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 2, 3, 4}},       // just started, short of the wrap: the grid
        {{1, 2, 1, 1}, {0, 0.5f, 0, 0}, {2, 1, 3, 4}},    // the first past the wrap leads, the rest keep their order
        {{1, 2, 2, 1}, {0, 5, 5, 0}, {3, 1, 2, 4}},
        {{1, 1, 1, 1}, {10.0f, 10.0004f, 5, 5}, {1, 2, 3, 4}}, // below a thousandth counts as equal
    };
    // All cases share one race, and each sets all four cars. The order of the rows helps: the row
    // of equal zeros follows one that ended 4, 3, 2, 1, so it fails if ties keep the places of the
    // frame before and do not return to grid order.
    for (const auto& c : cases) {
        for (int n = 1; n <= 4; ++n) drive(n, c.laps[n - 1], c.dist[n - 1]);
        frames(1);
        EXPECT_EQ(positions(), c.expected);
    }
}

// The lap count starts at 1 for the first lap, so a three-lap race ends at the crossing that finds
// 4. A crossing at 3 only begins the last lap.
TEST_F(LapCounterTest, FinishAtTheCrossingThatCountsOneLapMore) {
    startRace(1);
    runRace();
    // No frame runs before the finish below, so Timer is still exactly 61 when the crossing stores
    // it in carTime.
    lap->Timer = 61;
    drive(1, 3, 0.5f);
    cross(1);
    EXPECT_FALSE(lap->raceFinished[0]);
    EXPECT_EQ(lap->Txt_P1_Lap->text, "Lap 3/3");

    drive(1, 4, 0.5f);
    cross(1);
    EXPECT_TRUE(lap->raceFinished[0]);
    EXPECT_FLOAT_EQ(lap->carTime[0], 61);
    EXPECT_TRUE(car(1)->raceIsFinished);
    EXPECT_EQ(lap->Txt_P1_Lap->text, "Lap 3/3"); // the last crossing keeps the text

    // Crossing again changes neither time nor position.
    const int place = lap->carPosition[0];
    frames(30);
    // A count of 5 is one lap more again, so this crossing would pass for a new finish if the car
    // were not already marked as finished.
    drive(1, 5, 0.5f);
    cross(1);
    frames(1);
    EXPECT_FLOAT_EQ(lap->carTime[0], 61);
    EXPECT_EQ(lap->carPosition[0], place);
}

TEST_F(LapCounterTest, EachCrossingThatAddsALapTimesItAndTheBoardKeepsTheFastest) {
    startRace(1);
    runRace();
    // Sets the time and the lap count before the crossing reads them, and runs no frame, so the
    // stored lap ends are the exact numbers passed in.
    auto crossAt = [&](float timer, int lapCount) {
        lap->Timer = timer;
        drive(1, lapCount, 0.5f);
        cross(1);
    };
    crossAt(1, 1);   // the start: no lap driven yet
    crossAt(40, 2);  // lap 1 from the start of the race time
    crossAt(41, 2);  // backed over the line and across again: no new lap
    crossAt(75, 3);
    crossAt(112, 4); // the finish
    crossAt(150, 5); // after the finish nothing counts
    // The ends lie at 40, 75 and 112, which makes laps of 40, 35 and 37; the best is the second.
    // The crossings at 1, 41 and 150 leave no entry.
    EXPECT_EQ(lap->carLapEnds[0], (std::vector<float>{40, 75, 112}));
    ASSERT_TRUE(lap->raceFinished[0]);
    // The standings come in board order, so car 1 is picked out by its number and not by its
    // index.
    for (const RaceStanding& s : lap->standings()) {
        if (s.playerNumber == 1) {
            ASSERT_TRUE(s.bestLap);
            EXPECT_FLOAT_EQ(*s.bestLap, 35);
        } else {
            EXPECT_FALSE(s.bestLap) << "car " << s.playerNumber << " has driven no lap";
        }
    }
}

// With the switch off, a crossing at 4 that would end a three-lap race changes neither the finish
// flags nor the lap text.
TEST_F(LapCounterTest, SwitchedOffLapCounterNeverFinishes) {
    startRace(1, false);
    EXPECT_FALSE(lap->b_ActivateLapCounter);
    runRace();
    drive(1, 4, 0.5f);
    cross(1);
    EXPECT_FALSE(lap->raceFinished[0]);
    EXPECT_FALSE(car(1)->raceIsFinished);
    EXPECT_EQ(lap->Txt_P1_Lap->text, "Lap 1/3");
}

TEST_F(LapCounterTest, FinishedCarsTiedOnAPlace) {
    const struct {
        const char* what;
        float dist[4];         // cars 3 and 4 have finished; their distances rank them
        // This place is written for both finished cars, and the next frame must separate them. In
        // the first row car 3 took 50 and car 4 took 48, so car 3 drops from 2 to 3, which leaves
        // car 2 in fourth.
        int tiedAt;
        float time3, time4;
        std::vector<int> expected;
    } cases[] = {
        {"tied at 2 under a leader: the slower drops", {90, 10, 50, 50}, 2, 50, 48, {1, 4, 3, 2}},
        {"tied at 1: the slower drops", {20, 10, 90, 90}, 1, 30, 31, {3, 4, 1, 2}},
        {"equal times at 1: the earlier slot drops", {20, 10, 90, 90}, 1, 30, 30, {3, 4, 2, 1}},
        {"tied at 3 with nobody at 2: the faster climbs", {90, 10, 50, 50}, 3, 40, 39, {1, 4, 3, 2}},
    };
    startRace(1);
    runRace();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1; n <= 4; ++n) drive(n, 1, c.dist[n - 1]);
        // Writing the flags, places and times directly produces a shared place without going
        // through the trigger. The flags stay set from row to row, while places and times are
        // renewed each time.
        lap->raceFinished[2] = lap->raceFinished[3] = true;
        lap->carPosition[2] = lap->carPosition[3] = c.tiedAt;
        lap->carTime[2] = c.time3;
        lap->carTime[3] = c.time4;
        frames(1);
        EXPECT_EQ(positions(), c.expected);
    }
}

TEST_F(LapCounterTest, BotFinishingFirstKeepsFirstPlace) {
    startRace(1);
    runRace();
    lap->Timer = 80;
    drive(3, 4, 0.2f); // the bot wraps and crosses first
    drive(1, 3, 99);
    // One frame ranks the bot at lap 4 ahead of the player at lap 3 before it crosses.
    frames(1);
    cross(3);
    frames(1);
    EXPECT_EQ(lap->carPosition[2], 1);
    lap->Timer = 81;
    drive(1, 4, 0.6f); // the player is past the stopped bot when it crosses
    frames(1);
    cross(1);
    frames(1);
    // By distance alone the player would lead, 0.6 against 0.2 on the same lap; the earlier finish
    // has to outweigh that.
    EXPECT_EQ(lap->carPosition[2], 1);
    EXPECT_EQ(lap->carPosition[0], 2);
}

TEST_F(LapCounterTest, PlacesFollowTheFinishOrderWhateverTheDistances) {
    startRace(1);
    runRace();
    // A respawn has carried the two cars still racing past the bot that crosses first.
    drive(1, 4, 50);
    drive(2, 4, 40);
    drive(3, 4, 0.2f);
    drive(4, 3, 99);
    frames(1);
    cross(3);
    frames(1);
    EXPECT_EQ(lap->carPosition[2], 1);
    drive(4, 4, 0.3f);
    cross(4);
    // No frame runs between the two crossings, so both cars finish on the same Timer value. Car 4
    // still takes second, although car 1 is 49.7 further along the same lap.
    cross(1);
    frames(1);
    EXPECT_EQ(lap->carPosition[3], 2);
    EXPECT_EQ(lap->carPosition[0], 3);
}

TEST_F(LapCounterTest, OneHumanFinishWritesTheScoreAndEndsTheRace) {
    startRace(1);
    runRace();
    lap->startTimer = false;
    lap->Timer = 83.4567f;
    drive(1, 4, 0.1f);
    cross(1);
    // The score is in thousandths of a second and rounded: 83.4567 gives 83456.7, stored as 83457
    // and not cut to 83456.
    EXPECT_EQ(Prefs::getInt(PrefKeys::CurrentScore), 83457);
    // No frame has run since the crossing, so the page change happens within the trigger call
    // itself.
    EXPECT_EQ(menu->CurrentPage, RacePage::Congratulation);
}

TEST_F(LapCounterTest, StandingsListTheBoardByPlaceWithUnrankedCarsLast) {
    setMode(PrefKeys::ModeArcade, 1);
    // Builds the scene without startRace, because the empty standings have to be seen before the
    // first frame fills the lists.
    build();
    EXPECT_TRUE(lap->standings().empty()) << "nothing to list before the lists are filled";
    frames(2);
    lap->trackLengthReference = 100;
    auto board = [&] {
        std::vector<std::string> lines;
        for (const RaceStanding& s : lap->standings()) {
            char line[96];
            // Puts one standing into one line, so a mismatch prints the whole board. A car marked
            // finished without a time would show as "finished?", which no expected line contains.
            // The temporary string from to_string lives until the snprintf call ends, so its c_str
            // stays valid.
            std::snprintf(line, sizeof line, "%d %d %s %s laps %d %s", s.position, s.playerNumber, s.name.c_str(),
                          s.bot ? "bot" : "human", s.lapsCompleted,
                          s.time ? std::to_string(*s.time).c_str() : (s.finished ? "finished?" : "--"));
            lines.push_back(line);
        }
        return lines;
    };

    // Until the time runs the board is the grid.
    for (int n = 1; n <= 4; ++n) drive(n, 1, 10.0f * n);
    frames(1);
    EXPECT_EQ(board(), (std::vector<std::string>{"1 1 Car_0_0 human laps 0 --", "2 2 Car_1_0 bot laps 0 --",
                                                 "3 3 Car_2_0 bot laps 0 --", "4 4 Car_3_0 bot laps 0 --"}));

    runRace();
    lap->Timer = 70;
    drive(4, 4, 0.1f);
    cross(4);
    drive(2, 3, 20);
    drive(1, 2, 10);
    drive(3, 0, 90); // a car of a far grid row starts a lap short
    frames(1);
    // Completed laps are one less than the lap count, so 4, 3 and 2 give 3, 2 and 1. The count of
    // 0 gives 0 and not a negative number.
    EXPECT_EQ(board(), (std::vector<std::string>{"1 4 Car_3_0 bot laps 3 70.000000", "2 2 Car_1_0 bot laps 2 --",
                                                 "3 1 Car_0_0 human laps 1 --", "4 3 Car_2_0 bot laps 0 --"}));
    EXPECT_FALSE(lap->allFinished()) << "one car of four is in";
    for (int n = 1; n <= 3; ++n) {
        drive(n, 4, 0.1f);
        cross(n);
    }
    frames(1);
    EXPECT_TRUE(lap->allFinished());
}

// An empty board must not count as finished, although "all of none" would be true for a plain loop
// over the cars.
TEST_F(LapCounterTest, AllFinishedNeedsACarOnTheBoard) {
    setMode(PrefKeys::ModeArcade, 1);
    build();
    EXPECT_FALSE(lap->allFinished()) << "the lists are not filled yet";
}

TEST_F(LapCounterTest, OnlineRaceStartsTheCounterItselfAndEndsNoRace) {
    setMode(PrefKeys::ModeOnline, 1);
    build();
    frames(2);
    EXPECT_FALSE(lap->initDone) << "an online race starts the lap counter on its own";

    // The online side brings its car and starts the counter.
    GameObject& mine = scene().instantiate(bareCar(0, 0));
    // Player number 1 belongs to index 0 of the lap counter's lists, which the lines below use.
    mine.get<CarController>()->playerNumber = 1;
    lap->Online_InitLapCOunter();
    frames(1);
    ASSERT_TRUE(lap->initDone);
    lap->car[0]->iLapCounter = 4;
    lap->onTriggerEnter(*mine.get<Collider>());
    EXPECT_TRUE(lap->raceFinished[0]);
    EXPECT_TRUE(mine.get<CarController>()->raceIsFinished);
    // The finish itself is recorded as in other modes, but neither the score nor the page change
    // of a single-player arcade race may follow.
    EXPECT_FALSE(Prefs::hasKey(PrefKeys::CurrentScore));
    EXPECT_NE(menu->CurrentPage, RacePage::Congratulation);
}

namespace {
// The parameter is true when player 1 finishes first.
class LapCounterTwoHumans : public LapCounterTest, public ::testing::WithParamInterface<bool> {};
} // namespace

TEST_P(LapCounterTwoHumans, RaceEndsOnceBothHaveFinished) {
    startRace(2);
    EXPECT_FALSE(lap->player2IsManageByCPU);
    runRace();
    const int first = GetParam() ? 1 : 2, second = GetParam() ? 2 : 1;
    drive(first, 4, 0.1f);
    cross(first);
    frames(1);
    // One finished human is not enough in a two-player race, so the race page has to stay.
    EXPECT_EQ(menu->CurrentPage, RacePage::Race);
    drive(second, 4, 0.1f);
    cross(second);
    EXPECT_EQ(menu->CurrentPage, RacePage::Congratulation);
    // Just longer than the time the congratulation page stays before the results replace it.
    runSeconds(2.1);
    EXPECT_EQ(menu->CurrentPage, RacePage::ArcadeResult);
    // Later crossings of finished players do not end the race again.
    cross(first);
    cross(second);
    frames(1);
    EXPECT_EQ(menu->CurrentPage, RacePage::ArcadeResult);
    EXPECT_FALSE(Prefs::hasKey(PrefKeys::CurrentScore));
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, LapCounterTwoHumans, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "PlayerOneFirst" : "PlayerTwoFirst"; });

TEST_F(LapCounterTest, PauseFreezesTimeAndPositions) {
    startRace(1);
    runRace();
    for (int n = 1; n <= 4; ++n) drive(n, 1, 10.0f * n);
    frames(1);
    const auto before = positions();
    const float time = lap->Timer;
    lap->Pause();
    // The places were 4, 3, 2, 1; distances of 90, 80, 70 and 60 would reverse them if ranking
    // went on during the pause.
    for (int n = 1; n <= 4; ++n) drive(n, 1, 100.0f - 10 * n);
    frames(30);
    EXPECT_EQ(positions(), before);
    EXPECT_FLOAT_EQ(lap->Timer, time);
    // Pause is a toggle, so the second call resumes, and a single frame is enough to rank the new
    // distances.
    lap->Pause();
    frames(1);
    EXPECT_EQ(positions(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_GT(lap->Timer, time);
}
