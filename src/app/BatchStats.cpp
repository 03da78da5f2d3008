/*
 * Adds race boards up into running totals in one map keyed by difficulty, player number and name,
 * which add feeds one board at a time and cars copies out in key order.
 */
#include "app/BatchStats.hpp"
#include <cmath>
#include <optional>
#include "platform/core/AssetNode.hpp"

void BatchStats::Spread::add(double x) {
    ++count_;
    // delta is taken from the old mean and the second factor below from the new one. For 2 and
    // then 4, mean_ goes 2, 3 and m2_ goes 0, 2, so stddev gives 1.
    const double delta = x - mean_;
    mean_ += delta / static_cast<double>(count_);
    m2_ += delta * (x - mean_);
}

double BatchStats::Spread::stddev() const { return count_ ? std::sqrt(m2_ / static_cast<double>(count_)) : 0; }

void BatchStats::add(const AssetNode& board) {
    const int difficulty = board["difficulty"].asInt();
    // Read every car before counting any, so that a malformed board leaves no trace.
    struct Line {
        Car car;
        bool won;
        std::optional<double> time, bestLap;
    };
    std::vector<Line> lines;
    for (const AssetNode& c : board["cars"].items()) {
        Line l;
        l.car.difficulty = difficulty;
        l.car.playerNumber = c["playerNumber"].asInt();
        l.car.name = c["name"].asString();
        l.car.bot = c["bot"].asBool();
        const bool finished = c["finished"].asBool();
        l.won = finished && c["position"].asInt() == 1;
        if (finished) l.time = c["time"].asDouble();
        if (!c["bestLap"].isNull()) l.bestLap = c["bestLap"].asDouble();
        lines.push_back(std::move(l));
    }
    for (Line& l : lines) {
        // The car moves into the map only when its key is new; later boards find that entry and
        // add to it, so bot stays as first seen.
        Car& car = cars_.try_emplace({difficulty, l.car.playerNumber, l.car.name}, std::move(l.car)).first->second;
        ++car.races;
        if (l.won) ++car.wins;
        if (l.time) car.finishTime.add(*l.time);
        if (l.bestLap) car.bestLap.add(*l.bestLap);
    }
}

std::vector<BatchStats::Car> BatchStats::cars() const {
    std::vector<Car> out;
    for (const auto& [key, car] : cars_) out.push_back(car);
    return out;
}
