#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>
#include "race/RaceStanding.hpp"

/// The outcome of a headless race, as printed on the board or in JSON.
struct RaceReport {
    using Car = RaceStanding;

    std::string track;
    std::string mode;
    int players = 0;
    int difficulty = 0;
    int laps = 0;
    std::uint64_t seed = 0;
    double simulated_seconds = 0; ///< race time at the end of the run
    double wall_seconds = 0;      ///< wall time of the race loop
    int currentScore = 0;         ///< this race's "CurrentScore" (0 when player 1 did not finish alone)
    std::vector<Car> cars;        ///< by position, unranked cars last

    /// The results board: one line per car with position, laps, time text and the score.
    void writeBoard(std::ostream& out) const;
    /// One JSON object with the fields above (times in seconds, null when not finished).
    void writeJson(std::ostream& out) const;

    /// "Easy", "Medium", "Expert", or "?" outside the table.
    static const char* difficultyName(int difficulty);
    /// "Bot", or "Player N" for a human player's car.
    static std::string driverName(bool bot, int playerNumber);
};
