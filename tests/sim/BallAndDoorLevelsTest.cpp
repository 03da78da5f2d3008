/*
 * Runs two party levels without a window, each with three seeds, and checks that all ten cars pass
 * the finish line in the time given. runLevel steps the level frame by frame and fills a LevelRun:
 * arrivals and the ball count are sampled after each frame, while respawns are counted from the
 * captured log and bounces from the drivers once the loop has ended. The tests compare these
 * numbers with bounds.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include "app/HeadlessPartyLevel.hpp"
#include "content/party/BallZone.hpp"
#include "content/party/LuckyDoors.hpp"
#include "party/DoorChoice.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// A whole level run headless past its ending, watching every car and the balls.
struct LevelRun {
    std::map<int, double> arrived; ///< player number → level time it first passed the finish line
    int respawns = 0;              ///< "Car Respawn" lines
    int mostBalls = 0;             ///< balls in the level at one time, at most
    int bounces = 0;               ///< times a driver turned away from a solid door
};

LevelRun runLevel(const std::string& level, std::uint64_t seed, float finishZ, double seconds) {
    Log::setEcho(false);
    // Capture starts before the level does, so that respawn lines logged from the first frame on
    // are counted.
    auto log = Log::capture();
    HeadlessPartyLevel::Options o;
    o.level = level;
    o.seed = seed;
    o.maxSeconds = seconds;
    HeadlessPartyLevel run(o);
    std::string error;
    // EXPECT, because the fatal ASSERT macros compile only in functions that return void.
    EXPECT_TRUE(run.start(error)) << error;
    LevelRun out;
    Scene& scene = run.engine().scene();
    while (Time::now() < seconds && static_cast<int>(out.arrived.size()) < 10) {
        run.frame();
        // emplace keeps an existing entry, so a car seen past the line in many frames keeps the
        // time of the first.
        for (CarController* car : scene.findAll<CarController>())
            if (car->transform().position().z > finishZ) out.arrived.emplace(car->playerNumber, Time::now());
        int balls = 0;
        // Empty slots and objects already marked destroyed are skipped, so only live balls add
        // one.
        for (auto& obj : scene.objects()) balls += obj && !obj->isDestroyed() && obj->name == "Ball(Clone)";
        out.mostBalls = std::max(out.mostBalls, balls);
    }
    for (const std::string& line : log.lines()) out.respawns += line == "Car Respawn";
    // In a level without a DoorChoice the count stays 0.
    if (DoorChoice* choice = scene.findFirst<DoorChoice>())
        for (const DoorChoice::Driver& d : choice->drivers()) out.bounces += d.bounces;
    Log::setEcho(true);
    return out;
}

std::string arrivals(const LevelRun& r) {
    std::string s;
    for (auto [n, t] : r.arrived) s += " P" + std::to_string(n) + "@" + std::to_string(static_cast<int>(t));
    return s;
}

TEST(BallAndDoorLevels, EveryCarGetsThroughTheBallStreams) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const LevelRun r = runLevel(BallZone::kName, seed, BallZone::kFinishZ, 120);
        EXPECT_EQ(r.arrived.size(), 10u) << "seed " << seed << ":" << arrivals(r);
        EXPECT_GT(r.respawns, 0) << "balls hit some cars";
        EXPECT_GT(r.mostBalls, 3) << "a stream of balls";
        EXPECT_LT(r.mostBalls, 30) << "balls that miss go into the sea";
    }
}

TEST(BallAndDoorLevels, EveryCarFindsTheBreakableDoorsSomeAfterBouncing) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const LevelRun r = runLevel(LuckyDoors::kName, seed, LuckyDoors::finishZ(), 150);
        EXPECT_EQ(r.arrived.size(), 10u) << "seed " << seed << ":" << arrivals(r);
        EXPECT_GT(r.bounces, 0) << "some drivers guessed a solid door";
    }
}
} // namespace
