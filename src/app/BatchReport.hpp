#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>
#include "app/BatchRange.hpp"
#include "app/BatchStats.hpp"

/// The outcome of a batch of races: what they add up to per car, every race's board as
/// its single run prints it, and the races that failed.
struct BatchReport {
    struct Race {
        std::uint64_t seed = 0;
        std::string board; ///< the race's JSON object, byte for byte as the race printed it
        std::string track; ///< and its track, mode and laps, for the text report
        std::string mode;
        int laps = 0;
    };
    struct Failure {
        std::uint64_t seed = 0;
        std::string error;
    };

    BatchRange seeds;
    int jobs = 0;
    double wall_seconds = 0;
    BatchStats stats;
    std::vector<Race> races;       ///< in seed order
    std::vector<Failure> failed;   ///< in seed order

    /// One JSON object: `cars` (the summary per car and difficulty), `failed`, `jobs`,
    /// `races`, `seeds` and `wall_seconds`.
    void writeJson(std::ostream& out) const;
    /// A table of the summary, one line per car, then the failures.
    void writeText(std::ostream& out) const;
};
