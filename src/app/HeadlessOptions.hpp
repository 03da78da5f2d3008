#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

/// The command line of a headless race.
struct HeadlessOptions {
    std::string race;            ///< track name or path of a track file
    std::string mode = "Arcade"; ///< "Arcade", "TimeTrial" or "Championship"
    int players = 1;             ///< human players, driven by the autopilot
    int difficulty = 1;          ///< 0 Easy, 1 Medium, 2 Expert
    int laps = 3;
    int cars = 4;                ///< grid slots filled (1 … StartGrid::kMaxCars)
    std::uint64_t seed = 1;
    double maxSeconds = 600;     ///< simulated race seconds before the run stops
    bool json = false;
    bool listTracks = false;
    std::string dataDir;         ///< preference store directory; empty: in memory

    /// Parses `toyracer --headless ...`. On success returns nothing; otherwise the exit
    /// status to end with (0 after --help, 2 for bad arguments, with a message on `err`).
    static std::optional<int> parse(int argc, const char* const* argv, HeadlessOptions& out, std::ostream& msg,
                                    std::ostream& err);
};
