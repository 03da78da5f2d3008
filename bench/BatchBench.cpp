// Batch benchmark.
//
// BM_BatchRaces/<jobs>: `--seeds` over four times as many one-lap Pinewood races as the machine has
// cores, each race a child process of the game as the command line runs it, with 1 job, half
// the cores and every core. `races_per_s` is races per wall second of the whole batch, the best of its runs;
// `speed_up` is that over the one-job figure of the same run (measured first), which comes
// close to the number of jobs while they do not outnumber the cores and the machine is idle.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <sstream>
#include "app/Batch.hpp"

namespace {
double g_oneJobRate = 0;

void jobCounts(benchmark::internal::Benchmark* b) {
    const int cores = Batch::cores();
    b->Arg(1);
    if (cores >= 4) b->Arg(cores / 2);
    if (cores > 1) b->Arg(cores);
}
} // namespace

static void BM_BatchRaces(benchmark::State& state) {
    const int cores = Batch::cores();
    Batch::Settings s;
    s.program = TOYRACER_BIN;
    s.raceArgs = {"toyracer", "--headless", "--race", "Pinewood", "--laps", "1"};
    s.seeds = {1, static_cast<std::uint64_t>(4 * cores)};
    s.jobs = static_cast<int>(state.range(0));
    double rate = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        const auto begin = std::chrono::steady_clock::now();
        if (Batch::run(s, out, err) != 0) {
            state.SkipWithError("a race of the batch failed");
            return;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        rate = std::max(rate, static_cast<double>(s.seeds.count()) / wall);
    }
    if (s.jobs == 1) g_oneJobRate = rate;
    state.counters["races_per_s"] = rate;
    state.counters["speed_up"] = g_oneJobRate > 0 ? rate / g_oneJobRate : 0;
    state.counters["cores"] = cores;
}
BENCHMARK(BM_BatchRaces)->Apply(jobCounts)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
