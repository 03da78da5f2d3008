#include "app/RaceReport.hpp"
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include "race/LapCounter.hpp"

namespace {
const char* difficultyName(int d) {
    static const char* names[] = {"Easy", "Medium", "Expert"};
    return d >= 0 && d < 3 ? names[d] : "?";
}
} // namespace

void RaceReport::writeBoard(std::ostream& out) const {
    char line[160];
    out << track << " | " << mode << " | " << players << (players == 1 ? " player" : " players") << " | "
        << difficultyName(difficulty) << " | " << laps << " laps | seed " << seed << "\n";
    std::snprintf(line, sizeof line, "%-4s %-20s %-9s %-6s %s\n", "Pos", "Car", "Driver", "Laps", "Time");
    out << line;
    for (const Car& c : cars) {
        const std::string pos = c.position > 0 ? std::to_string(c.position) : "-";
        const std::string who = c.bot ? "Bot" : "Player " + std::to_string(c.playerNumber);
        const std::string lapText = std::to_string(c.lapsCompleted) + "/" + std::to_string(laps);
        const std::string time = c.time ? LapCounter::raceTimeText(*c.time) : "--";
        std::snprintf(line, sizeof line, "%-4s %-20s %-9s %-6s %s\n", pos.c_str(), c.name.c_str(), who.c_str(),
                      lapText.c_str(), time.c_str());
        out << line;
    }
    out << "CurrentScore: " << currentScore << "\n";
    std::snprintf(line, sizeof line, "%.2f s of race in %.2f s (%.0fx real time)\n", simulated_seconds, wall_seconds,
                  wall_seconds > 0 ? simulated_seconds / wall_seconds : 0.0);
    out << line;
}

void RaceReport::writeJson(std::ostream& out) const {
    nlohmann::json j;
    j["track"] = track;
    j["mode"] = mode;
    j["players"] = players;
    j["difficulty"] = difficulty;
    j["laps"] = laps;
    j["seed"] = seed;
    j["simulated_seconds"] = simulated_seconds;
    j["wall_seconds"] = wall_seconds;
    j["CurrentScore"] = currentScore;
    j["cars"] = nlohmann::json::array();
    for (const Car& c : cars) {
        nlohmann::json car;
        car["playerNumber"] = c.playerNumber;
        car["name"] = c.name;
        car["bot"] = c.bot;
        car["finished"] = c.finished;
        car["position"] = c.position;
        car["lapsCompleted"] = c.lapsCompleted;
        car["time"] = c.time ? nlohmann::json(*c.time) : nlohmann::json(nullptr);
        j["cars"].push_back(car);
    }
    out << j.dump() << "\n";
}
