#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include "app/BatchRange.hpp"

/// The settings of a headless race, as the command line gives them.
struct HeadlessOptions {
    std::string race;            ///< track name or path of a track file
    std::optional<int> championship; ///< index of a championship to drive end to end, instead of --race
    std::string mode = "Arcade"; ///< "Arcade", "TimeTrial" or "Championship"
    int players = 1;             ///< human players, driven by the autopilot
    int difficulty = 1;          ///< 0 Easy, 1 Medium, 2 Expert
    std::optional<int> laps;     ///< unset: the track file's own number of laps
    int cars = 4;                ///< grid slots filled (1 … StartGrid::kMaxCars)
    std::uint64_t seed = 1;
    double maxSeconds = 600;     ///< simulated race seconds before the run stops
    bool json = false;
    /// Time trial: the name the record is saved under once player 1 finishes.
    std::optional<std::string> name;
    /// Where to write the position chart (PNG) once the race is over; empty: none.
    std::string chart;
    bool listTracks = false;
    std::string partyLevel;      ///< a party level to run instead of a race
    bool listPartyLevels = false;
    std::string dataDir;         ///< preference store directory; empty: in memory
    std::string record;          ///< `--record FILE`: the race's replay is written there
    std::string replay;          ///< `--replay FILE`: re-runs that recorded race instead
    bool verifyRecords = false;  ///< `--verify-records`: re-runs every stored record's replay
    std::optional<BatchRange> seeds; ///< `--seeds A..B`: the race once per seed, in parallel
    std::optional<int> jobs;     ///< with --seeds: races at once; unset: one per core
};
