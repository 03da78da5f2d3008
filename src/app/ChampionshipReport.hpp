#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

/// The outcome of a headless championship: every race's board and the standings after it,
/// then what the championship opened.
struct ChampionshipReport {
    struct Row {
        int car = 0;               ///< car index (playerNumber - 1)
        std::string name;          ///< as the board names it
        std::optional<float> time; ///< race seconds; empty for a car still racing when the board was completed
        int points = 0;            ///< won in the race, or the total in the standings
    };
    struct Race {
        std::string track;
        int difficulty = 0;
        std::vector<Row> board;     ///< in race order
        std::vector<Row> standings; ///< after this race, best first
    };

    int championship = 0;
    std::string name;
    int players = 1;
    std::uint64_t seed = 0;
    std::vector<Race> races;
    std::vector<int> unlockedChampionships; ///< opened by this run
    std::vector<std::string> unlockedTracks; ///< opened in arcade and time trial by this run
    std::string state;                      ///< "chamionnshipState" at the end

    void writeBoard(std::ostream& out) const;
    void writeJson(std::ostream& out) const;
};
