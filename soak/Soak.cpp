// The long run of `make soak`: a thousand headless runs in one process, every track and
// mode, 1 to 64 cars, one and two players, many seeds, and every tenth run a party car
// level. Every run must end, finished or at its time limit, and the process's memory must
// stay flat from the first hundred runs to the last (the sanitizer build adds its own
// reports and the leak check at exit).
// Usage: toyracer_soak [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "app/HeadlessPartyLevel.hpp"
#include "app/HeadlessRace.hpp"
#include "content/TrackFile.hpp"
#include "party/flow/PartySceneList.hpp"
#include "platform/core/Log.hpp"

namespace {
/// Resident memory of this process in MiB.
double residentMiB() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

/// Race k of the plan: the settings cycle at different rates so that every track meets
/// every mode, field size and player count over the run.
HeadlessOptions plan(int k, const std::vector<TrackData>& tracks) {
    static const char* modes[] = {"Arcade", "TimeTrial", "Championship"};
    static const int fields[] = {4, 1, 8, 4, 16, 2, 4, 32, 4, 64};
    HeadlessOptions o;
    o.race = tracks[static_cast<std::size_t>(k) % tracks.size()].name;
    o.mode = modes[(k / 2) % 3];
    o.players = 1 + (k / 5) % 2;
    o.difficulty = (k / 7) % 3;
    o.cars = std::max(o.players, fields[(k / 3) % 10]);
    o.laps = 1 + (k / 11) % 2;
    o.seed = static_cast<std::uint64_t>(k) * 2654435761u + 1;
    // Big fields are cut short: they are here for their memory and faults, not their finish.
    o.maxSeconds = o.cars >= 32 ? 40 : 240;
    return o;
}
/// A party car level, in turn, with one or two players: true when it ended with a panel
/// or at its time limit.
bool partyLevel(int k) {
    HeadlessPartyLevel::Options o;
    o.level = PartySceneList::names[static_cast<std::size_t>(PartySceneList::FirstCarLevel + (k / 10) % PartySceneList::CarLevelCount)];
    o.players = 1 + (k / 30) % 2;
    o.seed = static_cast<std::uint64_t>(k) + 1;
    o.maxSeconds = 240;
    HeadlessPartyLevel level(o);
    std::string error;
    if (!level.start(error)) {
        std::fprintf(stderr, "run %d (%s): %s\n", k, o.level.c_str(), error.c_str());
        return false;
    }
    const HeadlessPartyLevel::Report r = level.run();
    if (!r.panel.empty() || r.simulated_seconds >= o.maxSeconds) return true;
    std::fprintf(stderr, "run %d (%s, %d players, seed %llu) stopped at %.1f s without an ending\n", k, o.level.c_str(),
                 o.players, static_cast<unsigned long long>(o.seed), r.simulated_seconds);
    return false;
}
} // namespace

int main(int argc, char** argv) {
    const int races = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    Log::setEcho(false);
    const std::vector<TrackData> tracks = TrackFile::loadAll();
    if (tracks.empty()) {
        std::fprintf(stderr, "toyracer_soak: no tracks installed\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    double earlyMiB = 0;
    int finished = 0, timeLimited = 0, failed = 0, party = 0;
    for (int k = 0; k < races; ++k) {
        std::fprintf(stderr, "\r%d/%d runs, %.0f MiB ", k, races, residentMiB());
        if (k + 1 == std::min(100, races)) earlyMiB = residentMiB();
        if (k % 10 == 9) {
            ++party;
            if (!partyLevel(k)) ++failed;
            continue;
        }
        const HeadlessOptions o = plan(k, tracks);
        const TrackData& track = *std::find_if(tracks.begin(), tracks.end(), [&](const TrackData& t) { return t.name == o.race; });
        HeadlessRace race(o, track);
        std::string error;
        if (!race.start(error)) {
            std::fprintf(stderr, "race %d: %s\n", k, error.c_str());
            return 1;
        }
        const RaceReport r = race.run();
        const bool allDone = !r.cars.empty() && std::all_of(r.cars.begin(), r.cars.end(), [](const auto& c) { return c.finished; });
        if (allDone) {
            ++finished;
        } else if (r.simulated_seconds >= o.maxSeconds) {
            ++timeLimited;
        } else {
            ++failed;
            std::fprintf(stderr, "race %d (%s, %s, %d cars, %d players, seed %llu) stopped at %.1f s with cars still racing\n",
                         k, o.race.c_str(), o.mode.c_str(), o.cars, o.players, static_cast<unsigned long long>(o.seed),
                         r.simulated_seconds);
        }
    }
    const double lateMiB = residentMiB();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("\n%d runs in %.0f s: %d party levels; of the races %d finished and %d ended at their time limit; "
                "%d runs stopped early\n",
                races, wall, party, finished, timeLimited, failed);
    std::printf("resident memory at run %d: %.1f MiB; after the last: %.1f MiB\n", std::min(100, races), earlyMiB, lateMiB);
    // Caches warm up over the first races; beyond that, growth is a leak.
    const bool flat = lateMiB <= earlyMiB * 1.10 + 8;
    if (!flat) std::printf("memory grew after the first hundred runs\n");
    return failed == 0 && flat ? 0 : 1;
}
