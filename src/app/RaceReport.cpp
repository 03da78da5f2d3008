/*
 * Turns the outcome of a race into output for people or for programs. The board and the JSON
 * object are built from the same fields, but the board shows difficulty and times as text and puts
 * dashes where a place or time is missing, while the JSON keeps the raw numbers and writes null
 * for a missing time. Both write to the caller's stream and leave the report unchanged.
 */
#include "app/RaceReport.hpp"
#include <cstdio>
#include <ostream>
#include "platform/core/JsonWriter.hpp"
#include "race/LapCounter.hpp"

namespace {
// Takes the writer that key() hands back, so the number or null becomes that key's value. The key
// is present either way.
void timeOrNull(JsonWriter& w, const std::optional<float>& seconds) {
    if (seconds)
        w.value(*seconds);
    else
        w.null();
}
} // namespace

const char* RaceReport::difficultyName(int d) {
    // The range test comes before the lookup, so 3 or -1 gives "?" and does not read outside the
    // table.
    static const char* names[] = {"Easy", "Medium", "Expert"};
    return d >= 0 && d < 3 ? names[d] : "?";
}

std::string RaceReport::driverName(bool bot, int playerNumber) {
    return bot ? "Bot" : "Player " + std::to_string(playerNumber);
}

void RaceReport::writeBoard(std::ostream& out) const {
    char line[160];
    out << track << " | " << mode << " | " << players << (players == 1 ? " player" : " players") << " | "
        << difficultyName(difficulty) << " | " << laps << " laps | seed " << seed << "\n";
    // Same widths as the car rows below, so change both formats together. A name over 20
    // characters is not cut but pushes the rest of its row to the right.
    std::snprintf(line, sizeof line, "%-4s %-20s %-9s %-6s %s\n", "Pos", "Car", "Driver", "Laps", "Time");
    out << line;
    for (const Car& c : cars) {
        const std::string pos = c.position > 0 ? std::to_string(c.position) : "-";
        const std::string who = driverName(c.bot, c.playerNumber);
        const std::string lapText = std::to_string(c.lapsCompleted) + "/" + std::to_string(laps);
        const std::string time = c.time ? LapCounter::raceTimeText(*c.time) : "--";
        std::snprintf(line, sizeof line, "%-4s %-20s %-9s %-6s %s\n", pos.c_str(), c.name.c_str(), who.c_str(),
                      lapText.c_str(), time.c_str());
        out << line;
    }
    out << "CurrentScore: " << currentScore << "\n";
    // The guard prints 0x when no wall time was measured instead of dividing by zero; 90 s raced
    // in 1.5 s reads 60x.
    std::snprintf(line, sizeof line, "%.2f s of race in %.2f s (%.0fx real time)\n", simulated_seconds, wall_seconds,
                  wall_seconds > 0 ? simulated_seconds / wall_seconds : 0.0);
    out << line;
}

void RaceReport::writeJson(std::ostream& out) const {
    // Members in name order, capitals first: the order this output has always had.
    JsonWriter w(out);
    w.beginObject();
    w.key("CurrentScore").value(currentScore);
    w.key("cars").beginArray();
    for (const Car& c : cars) {
        w.beginObject();
        timeOrNull(w.key("bestLap"), c.bestLap);
        w.key("bot").value(c.bot);
        w.key("finished").value(c.finished);
        w.key("lapsCompleted").value(c.lapsCompleted);
        w.key("name").value(c.name);
        w.key("playerNumber").value(c.playerNumber);
        w.key("position").value(c.position);
        timeOrNull(w.key("time"), c.time);
        w.endObject();
    }
    w.endArray();
    w.key("difficulty").value(difficulty);
    w.key("laps").value(laps);
    w.key("mode").value(mode);
    w.key("players").value(players);
    w.key("seed").value(seed);
    w.key("simulated_seconds").value(simulated_seconds);
    w.key("track").value(track);
    w.key("wall_seconds").value(wall_seconds);
    w.endObject();
    out << "\n";
}
