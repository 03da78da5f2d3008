#pragma once
#include <string>
#include <vector>

/// One record of a track's time-trial leaderboard, as stored under the track's "_Lead" key:
/// four fields, each followed by a comma ("ABC,83457,,83457,").
struct PlayerScoreCompare {
    std::string name;
    /// Race time in milliseconds, as text.
    std::string score;
    /// Text of the loop column; empty in every record the game writes.
    std::string _loop;
    /// The same number as `score`: the sort key.
    int total = 0;

    /// total - other total; a missing other compares as 1.
    long long compare(const PlayerScoreCompare* other) const {
        return other ? static_cast<long long>(total) - other->total : 1;
    }
    /// The record as it is stored, its four fields each followed by a comma.
    std::string text() const;

    /// A record of `milliseconds` for `name`, its loop field empty.
    static PlayerScoreCompare of(const std::string& name, int milliseconds);
    /// The records of a stored leaderboard in stored order. A record whose score or total
    /// is not a whole number of milliseconds (missing, not digits, past the range of int)
    /// or whose two numbers differ is skipped, and reading goes on at the next field, so a
    /// damaged record costs only itself: the records after it are kept.
    static std::vector<PlayerScoreCompare> parseAll(const std::string& stored);
    /// `records` fastest first; equal totals keep their stored order.
    static void sortFastestFirst(std::vector<PlayerScoreCompare>& records);
};
