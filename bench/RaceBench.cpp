// Race benchmarks.
//
// BM_RacePhysicsStep: one physics step (every component's onStep — the four drive models
// and the chase camera — plus the world step with its contact and trigger events) of the
// Pinewood race scene with four cars driving, measured once the race is running.
//
// BM_HeadlessRace: the whole headless 3-lap race (one autopilot player, three bots) from
// loading the scene to the player's finish. The counter `real_time_factor` is simulated
// race seconds per wall second of the race loop.
#include <benchmark/benchmark.h>
#include "app/HeadlessRace.hpp"
#include "content/TrackFile.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/PhysicsWorld.hpp"
#include "platform/Time.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

namespace {
HeadlessOptions pinewood(double maxSeconds) {
    HeadlessOptions o;
    o.race = "Pinewood";
    o.maxSeconds = maxSeconds;
    return o;
}

LapCounter& lapCounter(HeadlessRace& race) {
    return *race.engine().scene().find("StartLine_lapCounter")->get<LapCounter>();
}
} // namespace

static void BM_RacePhysicsStep(benchmark::State& state) {
    Log::setEcho(false);
    HeadlessRace race(pinewood(600), *TrackFile::resolve("Pinewood"));
    std::string error;
    if (!race.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    LapCounter& lc = lapCounter(race);
    while (!lc.startTimer) race.frame();
    // The bots do not drive yet; hold their throttle so four cars are on the move.
    for (const auto& car : Game_Manager::instance->list_Cars)
        if (car && car->b_AutoAcceleration) car->b_btn_Acce = true;
    for (int i = 0; i < 60; ++i) race.frame();

    Scene& scene = race.engine().scene();
    PhysicsWorld& world = race.engine().system<PhysicsWorld>();
    Time::State& ts = Time::state();
    int steps = 0;
    for (auto _ : state) {
        ts.inStep = true;
        scene.step();
        world.afterStep(Time::kStep);
        ts.inStep = false;
        // Keep the rest of the frame going now and then so the scene stays a live race.
        if (++steps % 3 == 0) {
            state.PauseTiming();
            race.frame();
            state.ResumeTiming();
        }
    }
    Log::setEcho(true);
}
BENCHMARK(BM_RacePhysicsStep)->Unit(benchmark::kMicrosecond);

static void BM_HeadlessRace(benchmark::State& state) {
    Log::setEcho(false);
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        HeadlessRace race(pinewood(300), *TrackFile::resolve("Pinewood"));
        std::string error;
        if (!race.start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        LapCounter& lc = lapCounter(race);
        while (!(lc.initDone && lc.raceFinished[0]) && !race.over()) race.frame();
        const RaceReport r = race.report();
        simulated += r.simulated_seconds;
        wall += r.wall_seconds;
    }
    state.counters["real_time_factor"] = wall > 0 ? simulated / wall : 0;
    state.counters["race_seconds"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    Log::setEcho(true);
}
BENCHMARK(BM_HeadlessRace)->Unit(benchmark::kMillisecond)->Iterations(3);
