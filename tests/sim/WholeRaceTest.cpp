/*
 * Plays complete races on Pinewood without a window and checks laps, times, places, result pages
 * and repeatability. Each test builds its options, starts a race through the fixture and then
 * either steps it frame by frame, to watch values change, or lets run() finish it and reads the
 * report. For the replay test, a subsystem hooked in after each physics step condenses the motion
 * of the cars into one number that two runs can compare.
 */
#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include "ai/CarPathFollow.hpp"
#include "ai/WaypointCircuit.hpp"
#include "app/HeadlessRace.hpp"
#include "content/TrackFile.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Subsystem.hpp"
#include "platform/system/Prefs.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "race/RacePage.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// Folds the pose of every car, in grid order, into a running hash after each physics step:
/// the bits of its position and rotation, so any difference at all between two races shows.
class PoseHash : public Subsystem {
public:
    // Steps without a race manager, and empty entries in its list, add nothing to the hash or to
    // the count.
    void afterStep(float) override {
        const Game_Manager* gm = Game_Manager::instance.get();
        if (!gm) return;
        for (const Ref<CarController>& car : gm->list_Cars) {
            if (!car) continue;
            const Vec3 p = car->transform().position();
            const Quat q = car->transform().rotation();
            // Hashing the bits instead of comparing with a tolerance means that a difference in
            // the last place of one float changes the input, and even 0.0 and -0.0 count as
            // different.
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) fold(std::bit_cast<std::uint32_t>(f));
            ++poses_;
        }
    }
    std::uint64_t value() const { return hash_; }
    long poses() const { return poses_; }

private:
    /// FNV-1a, a byte at a time.
    void fold(std::uint32_t bits) {
        // Bytes are taken by shifting, lowest first, so their order does not depend on how the
        // machine stores an integer.
        for (int b = 0; b < 4; ++b) {
            hash_ ^= (bits >> (8 * b)) & 0xffu;
            hash_ *= 1099511628211ull;
        }
    }
    std::uint64_t hash_ = 14695981039346656037ull;
    long poses_ = 0;
};

// Finds a component by its object's name. It throws when either is missing, so a test stops with
// that name instead of going on with a null pointer.
template <class T>
T& on(HeadlessRace& race, const std::string& name) {
    GameObject* obj = race.engine().scene().find(name);
    if (!obj || !obj->get<T>()) throw std::runtime_error("missing " + name);
    return *obj->get<T>();
}
} // namespace

class WholeRace : public ::testing::Test {
protected:
    WholeRace() { Log::setEcho(false); }
    ~WholeRace() override { Log::setEcho(true); }

    // The time limit grows with the distance: three laps get 300 simulated seconds, one lap gets
    // 100.
    static HeadlessOptions options(int laps) {
        HeadlessOptions o;
        o.race = "Pinewood";
        o.laps = laps;
        o.maxSeconds = 100.0 * laps;
        return o;
    }

    /// A started race on Pinewood, or a failed test.
    static std::unique_ptr<HeadlessRace> started(const HeadlessOptions& o) {
        auto race = std::make_unique<HeadlessRace>(o, *TrackFile::resolve("Pinewood"));
        std::string error;
        // ASSERT_TRUE needs a function returning void, so the failure is recorded with ADD_FAILURE
        // and the race is returned all the same.
        if (!race->start(error)) ADD_FAILURE() << error;
        return race;
    }
};

TEST_F(WholeRace, OneAutopilotPlayerDrivesThreeLapsToTheResultPage) {
    const std::unique_ptr<HeadlessRace> started = WholeRace::started(options(3));
    HeadlessRace& race = *started;
    LapCounter& lc = on<LapCounter>(race, "StartLine_lapCounter");
    Menu_Manager& menu = on<Menu_Manager>(race, "Canvas_MainMenu");

    std::vector<float> wraps; // race time at each wrap of player 1's route progress
    int lap = 1, congratulations = 0, page = menu.CurrentPage;
    double finishedAt = -1;
    // Goes on for six seconds after the finish so that the delayed result page has time to appear.
    // The limit on the race timer ends the loop if the player never finishes.
    while (lc.Timer < 300 && (finishedAt < 0 || Time::now() < finishedAt + 6)) {
        race.frame();
        // The trackers are read only once initDone is set. The comparison value starts at 1, so a
        // wrap is noted when the counter leaves the first lap.
        if (lc.initDone && lc.car[0] && lc.car[0]->iLapCounter != lap) {
            lap = lc.car[0]->iLapCounter;
            wraps.push_back(lc.Timer);
        }
        // Counts arrivals on the page, not frames spent on it: page still holds the previous
        // frame's value here.
        if (menu.CurrentPage != page && menu.CurrentPage == RacePage::Congratulation) ++congratulations;
        page = menu.CurrentPage;
        if (finishedAt < 0 && lc.initDone && lc.raceFinished[0]) finishedAt = Time::now();
    }

    ASSERT_TRUE(lc.raceFinished[0]) << "player 1 after " << lc.Timer << " s, lap " << lc.carLap[0];
    EXPECT_EQ(lc.carLap[0], 4) << "three laps driven";
    EXPECT_TRUE(lc.carController[0]->raceIsFinished);
    EXPECT_EQ(congratulations, 1) << "the race manager was told once";
    EXPECT_EQ(menu.CurrentPage, RacePage::ArcadeResult) << "arcade result page after the delay";
    // The score is the race time in whole milliseconds, so 183.4567 s is stored as 183457.
    EXPECT_EQ(Prefs::getInt(PrefKeys::CurrentScore), std::lround(lc.carTime[0] * 1000.0));

    // Lap times against the route length at the car's speed cap: no shortcut, no crawling.
    ASSERT_EQ(wraps.size(), 3u);
    const float length = on<WaypointCircuit>(race, "Track_Path").Length;
    // The time for one lap at top speed all the way. With a length of 600 and a cap of 10 it would
    // be 60 s, and each lap would have to take between 51 s and 96 s.
    const float ideal = length / lc.carController[0]->speedCap();
    float previous = 0;
    for (float w : wraps) {
        const float lapTime = w - previous;
        EXPECT_GT(lapTime, ideal * 0.85f);
        EXPECT_LT(lapTime, ideal * 1.6f);
        // The wraps hold times since the start, so each lap is the difference from the one before,
        // and the first is measured from zero.
        previous = w;
    }
    EXPECT_GT(lc.carTime[0], wraps.back()) << "the finish comes at the crossing after the third wrap";
    EXPECT_LT(lc.carTime[0], wraps.back() + 2);
}

TEST_F(WholeRace, TwoAutopilotPlayersBothFinishAndTheRaceEnds) {
    HeadlessOptions o = options(1);
    o.players = 2;
    o.cars = 2;
    const std::unique_ptr<HeadlessRace> started = WholeRace::started(o);
    HeadlessRace& race = *started;
    const RaceReport r = race.run();
    ASSERT_EQ(r.cars.size(), 2u);
    for (const RaceReport::Car& c : r.cars) {
        SCOPED_TRACE(c.playerNumber);
        // A player driven by the autopilot still counts as a player in the report, not as a bot.
        EXPECT_FALSE(c.bot);
        EXPECT_TRUE(c.finished);
        EXPECT_EQ(c.lapsCompleted, 1);
        ASSERT_TRUE(c.time);
        EXPECT_LE(*c.time, r.simulated_seconds);
    }
    EXPECT_EQ(r.cars[0].position, 1);
    EXPECT_EQ(r.cars[1].position, 2);
    EXPECT_LE(*r.cars[0].time, *r.cars[1].time);
}

TEST_F(WholeRace, TheSameSeedReplaysEveryCarStepByStep) {
    struct Replay {
        std::uint64_t hash;
        long poses;
    };
    auto replay = [](std::uint64_t seed) {
        HeadlessOptions o = options(3);
        o.cars = 4; // the autopilot player and three bots
        o.seed = seed;
        const std::unique_ptr<HeadlessRace> race = WholeRace::started(o);
        // Fetched before run(), so that the hash takes in the run from its beginning. The
        // reference belongs to the race's engine, which is why the lambda returns copied numbers.
        const PoseHash& poses = race->engine().system<PoseHash>();
        race->run();
        return Replay{poses.value(), poses.poses()};
    };
    const Replay first = replay(1), second = replay(1), otherSeed = replay(2);
    // The product is 14400 poses: 4 cars, 60 steps a second, 60 seconds. It guards against two
    // equal hashes of almost nothing.
    EXPECT_GT(first.poses, 4 * 60 * 60) << "four cars hashed for a minute of steps and more";
    EXPECT_EQ(second.poses, first.poses);
    EXPECT_EQ(second.hash, first.hash);
    EXPECT_NE(otherSeed.hash, first.hash) << "the bots' random choices show in the hash";
}

// A big field stands far back around the bend behind the line: its trackers must count from
// where the cars stand, and the board must give each car its own place in finishing order.
TEST_F(WholeRace, ABigFieldFinishesInOrderWithEveryPlaceOnce) {
    HeadlessOptions o = options(3);
    o.cars = 24;
    o.maxSeconds = 600;
    const std::unique_ptr<HeadlessRace> started = WholeRace::started(o);
    HeadlessRace& race = *started;
    LapCounter& lc = on<LapCounter>(race, "StartLine_lapCounter");
    while (!lc.startTimer) race.frame();
    const float length = on<WaypointCircuit>(race, "Track_Path").Length;
    const CarPathFollow& last = *lc.car.back().get();
    EXPECT_EQ(last.iLapCounter, 0) << "the last slot starts a lap short, behind the line";
    // Progress is measured along the loop, so a car standing behind the line is near the end of
    // the route, not below zero. On a route of 100 the last car must be past 70, with lap 0
    // marking that it has yet to cross.
    EXPECT_GT(last.progressDistance, length * 0.7f);

    const RaceReport r = race.run();
    ASSERT_EQ(r.cars.size(), 24u);
    for (std::size_t k = 0; k < r.cars.size(); ++k) {
        // Stops at a car that did not finish, before its time is dereferenced below.
        ASSERT_TRUE(r.cars[k].finished) << "place " << k + 1;
        EXPECT_EQ(r.cars[k].position, static_cast<int>(k) + 1);
        // Equal times are accepted, while the positions must still be distinct.
        if (k > 0) { EXPECT_LE(*r.cars[k - 1].time, *r.cars[k].time) << "place " << k + 1; }
    }
}
