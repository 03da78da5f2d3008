#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class AssetNode;

/// What a batch of races adds up to for each car of the grid at each difficulty: how often
/// it won, and the mean and spread of its finish time and of its best lap.
class BatchStats {
public:
    /// Mean and standard deviation of the values added, updated as they come (Welford's
    /// running form, which stays accurate where a plain sum of squares would cancel out).
    class Spread {
    public:
        void add(double x);
        std::size_t count() const { return count_; }
        double mean() const { return mean_; }
        /// Of the values themselves (divided by the count, not count − 1); 0 for one value.
        double stddev() const;

    private:
        std::size_t count_ = 0;
        double mean_ = 0;
        double m2_ = 0;
    };

    struct Car {
        int difficulty = 0;
        int playerNumber = 0;
        std::string name;
        bool bot = false;
        std::size_t races = 0;  ///< boards it is on
        std::size_t wins = 0;   ///< races it finished first
        Spread finishTime;      ///< of the races it finished
        Spread bestLap;         ///< of the races it completed a lap in
        double winRate() const { return races ? static_cast<double>(wins) / static_cast<double>(races) : 0; }
    };

    /// Adds one race's board, the object a single `--json` race prints. AssetError when a
    /// field is missing or of the wrong kind, and then nothing of it counts.
    void add(const AssetNode& board);
    /// By difficulty, then grid slot (player number), then name.
    std::vector<Car> cars() const;

private:
    std::map<std::tuple<int, int, std::string>, Car> cars_;
};
