#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "ai/CarPathFollow.hpp"
#include "ai/WaypointCircuit.hpp"
#include "app/HeadlessRace.hpp"
#include "content/TrackFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "race/Game_Manager.hpp"
#include "vehicle/CarController.hpp"

namespace {
constexpr const char* kDifficulty[] = {"Easy", "Medium", "Expert"};

struct Outcome {
    RaceReport report;
    /// Largest height of a car above or below the road at its route progress: a car that
    /// fell off a bridge or rode up a wall shows here.
    float offLevel = 0;
};

/// A headless 3-lap race of one autopilot player and three bots.
Outcome race(const std::string& track, int difficulty, std::uint64_t seed) {
    HeadlessOptions o;
    o.race = track;
    o.difficulty = difficulty;
    o.seed = seed;
    o.maxSeconds = 300;
    HeadlessRace r(o, *TrackFile::resolve(track));
    std::string error;
    if (!r.start(error)) throw std::runtime_error(error);
    WaypointCircuit& route = *r.engine().scene().find("Track_Path")->get<WaypointCircuit>();
    Outcome out;
    while (!r.over()) {
        r.frame();
        const Game_Manager* gm = Game_Manager::instance.get();
        if (!gm || !gm->b_initDone) continue;
        for (const Ref<CarController>& car : gm->list_Cars) {
            if (!car || car->b_CarIsRespawning) continue;
            const CarPathFollow* tracker = car->gameObject().get<CarPathFollow>();
            const float road = route.GetRoutePosition(tracker->progressDistance).y;
            out.offLevel = std::max(out.offLevel, std::fabs(car->transform().position().y - road));
        }
    }
    out.report = r.report();
    return out;
}

float median(std::vector<float> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5f * (v[n / 2 - 1] + v[n / 2]);
}
} // namespace

class EveryTrack : public ::testing::TestWithParam<const char*> {
protected:
    EveryTrack() { Log::setEcho(false); }
    ~EveryTrack() override { Log::setEcho(true); }
};

TEST_P(EveryTrack, FourCarsFinishThreeLapsOnEveryDifficulty) {
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(kDifficulty[d]);
        const Outcome o = race(GetParam(), d, 1);
        ASSERT_EQ(o.report.cars.size(), 4u);
        for (const RaceReport::Car& c : o.report.cars) {
            SCOPED_TRACE(c.playerNumber);
            EXPECT_EQ(c.bot, c.playerNumber != 1);
            EXPECT_TRUE(c.finished) << c.lapsCompleted << " laps after " << o.report.simulated_seconds << " s";
            EXPECT_EQ(c.lapsCompleted, 3);
        }
        // The levels lie 1.6 apart at the bridge; a car rides up to about 0.6 above the middle
        // of its road at the outer edge of a banked turn.
        EXPECT_LT(o.offLevel, 0.9f) << "every car stays on its own road";
    }
}

TEST_P(EveryTrack, ExpertBotsRaceFasterThanEasyBots) {
    std::vector<float> times[3];
    for (int d : {0, 2})
        for (std::uint64_t seed : {2, 3, 4}) {
            const RaceReport r = race(GetParam(), d, seed).report;
            for (const RaceReport::Car& c : r.cars)
                if (c.bot) times[d].push_back(c.time.value_or(static_cast<float>(r.simulated_seconds)));
        }
    ASSERT_EQ(times[0].size(), 9u);
    ASSERT_EQ(times[2].size(), 9u);
    EXPECT_LT(median(times[2]), median(times[0]));
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrack, ::testing::Values("Pinewood", "Speedway", "Switchback", "Crossover", "Dunes", "Harbour"),
                         [](const auto& test) { return std::string(test.param); });
