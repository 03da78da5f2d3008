/*
 * Prints a finished championship either as text tables or as one JSON object. Both writers walk
 * the races in order and pair each race's board with the standings after it: the text sets the two
 * lists side by side, the JSON writes them as two arrays through the shared helper rows. Neither
 * changes the report, so they can be called in either order.
 */
#include "app/ChampionshipReport.hpp"
#include <cstdio>
#include <ostream>
#include "platform/core/JsonWriter.hpp"
#include "race/LapCounter.hpp"

void ChampionshipReport::writeBoard(std::ostream& out) const {
    char line[160];
    out << name << " (championship " << championship << ") | " << players << (players == 1 ? " player" : " players")
        << " | seed " << seed << "\n";
    for (std::size_t r = 0; r < races.size(); ++r) {
        const Race& race = races[r];
        out << "\nTrack " << r + 1 << "/" << races.size() << ": " << race.track << "\n";
        std::snprintf(line, sizeof line, "%-4s %-20s %-10s %6s   %-20s %6s\n", "Pos", "Race", "Time", "Points", "Standings",
                      "Total");
        out << line;
        for (std::size_t k = 0; k < race.board.size(); ++k) {
            const Row& b = race.board[k];
            // Board and standings are separate lists joined only by line number, so the two names
            // on one line can be different cars. Where standings is the shorter list, the right
            // half shows an empty name and 0.
            const Row* s = k < race.standings.size() ? &race.standings[k] : nullptr;
            const std::string time = b.time ? LapCounter::raceTimeText(*b.time) : "--";
            std::snprintf(line, sizeof line, "%-4zu %-20s %-10s %6d   %-20s %6d\n", k + 1, b.name.c_str(), time.c_str(),
                          b.points, s ? s->name.c_str() : "", s ? s->points : 0);
            out << line;
        }
    }
    out << "\nOpened: ";
    if (unlockedChampionships.empty()) out << "nothing";
    for (std::size_t i = 0; i < unlockedChampionships.size(); ++i)
        out << (i ? ", " : "") << "championship " << unlockedChampionships[i];
    for (const std::string& t : unlockedTracks) out << ", track " << t;
    out << "\n";
}

namespace {
void rows(JsonWriter& w, const char* key, const std::vector<ChampionshipReport::Row>& list) {
    w.key(key).beginArray();
    for (const ChampionshipReport::Row& r : list) {
        w.beginObject();
        w.key("car").value(r.car);
        w.key("name").value(r.name);
        w.key("points").value(r.points);
        // A row without a time gets no time key at all, rather than a zero that a reader could
        // take for a result.
        if (r.time) w.key("time").value(static_cast<double>(*r.time));
        w.endObject();
    }
    w.endArray();
}
} // namespace

void ChampionshipReport::writeJson(std::ostream& out) const {
    // Keys are written in alphabetical order at each level, here and in rows.
    JsonWriter w(out);
    w.beginObject();
    w.key("championship").value(championship);
    w.key("name").value(name);
    w.key("players").value(players);
    w.key("races").beginArray();
    for (const Race& r : races) {
        w.beginObject();
        rows(w, "board", r.board);
        w.key("difficulty").value(r.difficulty);
        rows(w, "standings", r.standings);
        w.key("track").value(r.track);
        w.endObject();
    }
    w.endArray();
    w.key("seed").value(seed);
    w.key("state").value(state);
    w.key("unlockedChampionships").beginArray();
    for (int c : unlockedChampionships) w.value(c);
    w.endArray();
    w.key("unlockedTracks").beginArray();
    for (const std::string& t : unlockedTracks) w.value(t);
    w.endArray();
    w.endObject();
    out << "\n";
}
