// Race benchmarks.
//
// BM_RacePeakMemory: peak resident memory of the headless 4-car 3-lap race on Pinewood, run
// in a child process so that nothing the other benchmarks allocate counts (counter
// `peak_MB`; it includes what the child shares with this process when it forks).
//
// BM_HeadlessRace/<track>: the headless 4-car 3-lap race (one autopilot player, three bots)
// until every car has finished. `real_time_factor` is simulated race seconds per wall second
// of the race loop, scene loading left out, for the fastest of the runs (the race is the same
// every run, so the others only add the machine's noise); `rtf_mean` over all runs.
//
// BM_RaceField/<cars>: the same race on Pinewood with a bigger field, for a fixed 40 s of
// race time after the start, fastest of three runs. `real_time_factor` as above;
// `us_per_car_step` is wall time per physics step divided by the number of cars, which stays
// flat when nothing grows with the square of the field, save for the caches: a big field's
// working set no longer fits in the core's own. The broadphase pairs Bullet holds, per car and
// sampled every tenth frame (outside the timing), tell the work apart from the caches:
// `track_pairs_per_car` (a car and the track's pieces and volumes) stays flat; `car_pairs_per_car`
// (two cars near each other) grows only as a bigger field on the same track packs closer.
//
// BM_RacePhysicsStep: one physics step (every component's onStep plus the world step with
// its contact and trigger events) of the Pinewood race with four cars driving.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <iterator>
#include "app/HeadlessRace.hpp"
#include "content/TrackFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/bullet/PhysicsProxy.hpp"
#include "platform/physics/bullet/PhysicsWorld.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "race/LapCounter.hpp"

namespace {
const char* const kTracks[] = {"Pinewood", "Speedway", "Switchback", "Crossover", "Dunes", "Harbour"};

HeadlessOptions race(const std::string& track, int cars = 4) {
    HeadlessOptions o;
    o.race = track;
    o.cars = cars;
    o.maxSeconds = 300;
    return o;
}

/// A started race, or nullptr with the benchmark marked failed.
std::unique_ptr<HeadlessRace> start(benchmark::State& state, const HeadlessOptions& o) {
    auto r = std::make_unique<HeadlessRace>(o, *TrackFile::resolve(o.race));
    std::string error;
    if (r->start(error)) return r;
    state.SkipWithError(error.c_str());
    return nullptr;
}

LapCounter& lapCounter(HeadlessRace& race) {
    return *race.engine().scene().find("StartLine_lapCounter")->get<LapCounter>();
}

/// Whether a broadphase entry belongs to a body (a car, in a race) rather than to the track.
bool carried(const btBroadphaseProxy& p) {
    auto* proxy = static_cast<const PhysicsProxy*>(static_cast<const btCollisionObject*>(p.m_clientObject)->getUserPointer());
    return proxy && proxy->body;
}

/// Quiet logs for the length of a benchmark.
struct QuietLog {
    QuietLog() { Log::setEcho(false); }
    ~QuietLog() { Log::setEcho(true); }
};
} // namespace

static void BM_RacePeakMemory(benchmark::State& state) {
    QuietLog quiet;
    long peakKb = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            HeadlessRace r(race("Pinewood"), *TrackFile::resolve("Pinewood"));
            std::string error;
            if (!r.start(error)) _exit(1);
            r.run();
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the race in the child process failed");
            return;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_RacePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_HeadlessRace(benchmark::State& state) {
    QuietLog quiet;
    const std::string track = kTracks[state.range(0)];
    state.SetLabel(track);
    double simulated = 0, wall = 0, best = 0;
    for (auto _ : state) {
        std::unique_ptr<HeadlessRace> r = start(state, race(track));
        if (!r) return;
        const RaceReport report = r->run();
        simulated += report.simulated_seconds;
        wall += report.wall_seconds;
        if (report.wall_seconds > 0) best = std::max(best, report.simulated_seconds / report.wall_seconds);
    }
    state.counters["real_time_factor"] = best;
    state.counters["rtf_mean"] = wall > 0 ? simulated / wall : 0;
    state.counters["race_seconds"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessRace)->DenseRange(0, std::size(kTracks) - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_RaceField(benchmark::State& state) {
    QuietLog quiet;
    constexpr double kRaceSeconds = 40;
    const int cars = static_cast<int>(state.range(0));
    double simulated = 0, wall = 1e30, trackPairs = 0, carPairs = 0;
    long samples = 0;
    for (auto _ : state) {
        std::unique_ptr<HeadlessRace> r = start(state, race("Pinewood", cars));
        if (!r) return;
        LapCounter& lc = lapCounter(*r);
        btOverlappingPairCache& cache = *r->engine().system<PhysicsWorld>().bullet().getPairCache();
        while (!lc.startTimer) r->frame();
        double elapsed = 0;
        for (long frame = 0; lc.Timer < kRaceSeconds && !r->over(); ++frame) {
            const auto begin = std::chrono::steady_clock::now();
            r->frame();
            elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (frame % 10) continue;
            ++samples;
            const btBroadphasePairArray& all = cache.getOverlappingPairArray();
            for (int i = 0; i < all.size(); ++i) (carried(*all[i].m_pProxy0) && carried(*all[i].m_pProxy1) ? carPairs : trackPairs) += 1;
        }
        wall = std::min(wall, elapsed);
        simulated = lc.Timer;
    }
    const double steps = simulated / Time::kStep;
    state.counters["real_time_factor"] = simulated / wall;
    state.counters["us_per_car_step"] = steps > 0 ? wall * 1e6 / steps / cars : 0;
    state.counters["track_pairs_per_car"] = samples > 0 ? trackPairs / samples / cars : 0;
    state.counters["car_pairs_per_car"] = samples > 0 ? carPairs / samples / cars : 0;
}
BENCHMARK(BM_RaceField)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_RacePhysicsStep(benchmark::State& state) {
    QuietLog quiet;
    std::unique_ptr<HeadlessRace> r = start(state, race("Pinewood"));
    if (!r) return;
    LapCounter& lc = lapCounter(*r);
    while (!lc.startTimer) r->frame();
    for (int i = 0; i < 120; ++i) r->frame();

    Scene& scene = r->engine().scene();
    PhysicsWorld& world = r->engine().system<PhysicsWorld>();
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
            r->frame();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RacePhysicsStep)->Unit(benchmark::kMicrosecond);
