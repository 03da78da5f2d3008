/*
 * Writes the collected results of a batch as one JSON object or as a text table. Both forms read
 * the same per-car statistics and list the failures apart from the finished races. The small
 * helpers decide how a car without any values appears, null in JSON and "--" in text, so the
 * writers need no test of their own.
 */
#include "app/BatchReport.hpp"
#include <algorithm>
#include <cstdio>
#include <ostream>
#include "app/RaceReport.hpp"
#include "platform/core/JsonWriter.hpp"
#include "race/LapCounter.hpp"

namespace {
// Writes only the value, so the caller must have written the key just before.
void spread(JsonWriter& w, const BatchStats::Spread& s) {
    if (s.count() == 0) {
        w.null();
        return;
    }
    w.beginObject();
    w.key("mean").value(s.mean());
    w.key("races").value(static_cast<std::uint64_t>(s.count()));
    w.key("stddev").value(s.stddev());
    w.endObject();
}

/// "1:48:123 ± 1.234" (mean as on the board, spread in seconds), or "--" without values.
std::string spreadText(const BatchStats::Spread& s) {
    if (s.count() == 0) return "--";
    char text[64];
    std::snprintf(text, sizeof text, "%s \u00b1 %.3f", LapCounter::raceTimeText(static_cast<float>(s.mean())).c_str(),
                  s.stddev());
    return text;
}

/// `text` padded with spaces to `columns` characters on screen (the ± takes two bytes).
std::string inColumns(std::string text, std::size_t columns) {
    // Counts the bytes that do not continue a UTF-8 character: "1:48:123 ± 1.234" has 17 bytes but
    // 16 characters, so a column of 22 gets 6 spaces.
    const std::size_t shown = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
    if (shown < columns) text.append(columns - shown, ' ');
    return text;
}
} // namespace

void BatchReport::writeJson(std::ostream& out) const {
    // Members in name order, as a single race's.
    JsonWriter w(out);
    w.beginObject();
    w.key("cars").beginArray();
    for (const BatchStats::Car& c : stats.cars()) {
        w.beginObject();
        spread(w.key("bestLap"), c.bestLap);
        w.key("bot").value(c.bot);
        w.key("difficulty").value(c.difficulty);
        spread(w.key("finishTime"), c.finishTime);
        w.key("name").value(c.name);
        w.key("playerNumber").value(c.playerNumber);
        w.key("races").value(static_cast<std::uint64_t>(c.races));
        w.key("winRate").value(c.winRate());
        w.key("wins").value(static_cast<std::uint64_t>(c.wins));
        w.endObject();
    }
    w.endArray();
    w.key("failed").beginArray();
    for (const Failure& f : failed) w.beginObject().key("error").value(f.error).key("seed").value(f.seed).endObject();
    w.endArray();
    w.key("jobs").value(jobs);
    w.key("races").beginArray();
    // The board goes in as the race printed it, so it must be one complete JSON value; collect()
    // in Batch.cpp keeps only boards that parsed.
    for (const Race& r : races) w.raw(r.board);
    w.endArray();
    w.key("seeds").beginObject().key("first").value(seeds.first).key("last").value(seeds.last).endObject();
    w.key("wall_seconds").value(wall_seconds);
    w.endObject();
    out << "\n";
}

void BatchReport::writeText(std::ostream& out) const {
    char line[200];
    // The first finished race speaks for all, which holds because the batch gives every race the
    // same arguments apart from seed and store.
    const std::string what =
        races.empty() ? std::string("no race finished")
                      : races.front().track + " | " + races.front().mode + " | " + std::to_string(races.front().laps) + " laps";
    // The number of races leaves out the failed ones: seeds 1..10 with one failure show 9 races.
    std::snprintf(line, sizeof line, "%s | seeds %llu..%llu | %zu races, %d at a time, %.1f s\n", what.c_str(),
                  static_cast<unsigned long long>(seeds.first), static_cast<unsigned long long>(seeds.last),
                  races.size(), jobs, wall_seconds);
    out << line;
    std::snprintf(line, sizeof line, "%-20s %-9s %-7s %-7s %-22s %s\n", "Car", "Driver", "Level", "Wins", "Finish (sd s)",
                  "Best lap (sd s)");
    out << line;
    for (const BatchStats::Car& c : stats.cars()) {
        const std::string who = RaceReport::driverName(c.bot, c.playerNumber);
        char wins[16];
        std::snprintf(wins, sizeof wins, "%.1f%%", 100 * c.winRate());
        std::snprintf(line, sizeof line, "%-20s %-9s %-7s %-7s ", c.name.c_str(), who.c_str(),
                      RaceReport::difficultyName(c.difficulty), wins);
        // The finish column is padded by inColumns() because a printf width counts bytes and would
        // come out one short at the ±. The last column needs no padding.
        out << line << inColumns(spreadText(c.finishTime), 22) << " " << spreadText(c.bestLap) << "\n";
    }
    for (const Failure& f : failed) out << "Failed: seed " << f.seed << ": " << f.error << "\n";
}
