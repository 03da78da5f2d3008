/*
 * Checks the summary drawn from many race boards. The helpers build board text in the shape of a
 * race's JSON, which is parsed and added to the statistics one board at a time; cars() then gives
 * one row per car and difficulty, with spreads for finish time and best lap. The spread's own
 * arithmetic is tested first, since the later expectations rest on it.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>
#include "app/BatchStats.hpp"
#include "platform/core/AssetNode.hpp"

namespace {
/// A board as a single `--json` race prints it, with the fields the summary reads.
std::string board(int difficulty, const std::string& cars) {
    return R"({"CurrentScore":0,"cars":[)" + cars + R"(],"difficulty":)" + std::to_string(difficulty) +
           R"(,"laps":3,"mode":"Arcade","players":1,"seed":1,"simulated_seconds":120,"track":"Pinewood","wall_seconds":0.5})";
}

// The time and bestLap arguments are spliced in as bare JSON, so "100" becomes a number and "null"
// a real null. The finished flag follows from time, which keeps the two consistent.
std::string car(int player, const char* name, bool bot, int position, const char* time, const char* bestLap) {
    const bool finished = std::string(time) != "null";
    return R"({"bestLap":)" + std::string(bestLap) + R"(,"bot":)" + (bot ? "true" : "false") + R"(,"finished":)" +
           (finished ? "true" : "false") + R"(,"lapsCompleted":3,"name":")" + name + R"(","playerNumber":)" +
           std::to_string(player) + R"(,"position":)" + std::to_string(position) + R"(,"time":)" + time + "}";
}

void add(BatchStats& stats, const std::string& text) { stats.add(AssetNode::parse(text, "board")); }

BatchStats::Spread spreadOf(std::initializer_list<double> values) {
    BatchStats::Spread s;
    for (double v : values) s.add(v);
    return s;
}
} // namespace

TEST(BatchStats, SpreadIsTheMeanAndStandardDeviationOfTheValues) {
    // Deviations are divided by the count, not the count less one. For 2, 4, 4, 4, 5, 5, 7, 9 the
    // mean is 5 and the squared deviations add up to 32, so the result is sqrt(32 / 8) = 2. In the
    // last row they are 36 + 9 + 9 + 36 = 90, and 90 / 4 = 22.5.
    const struct {
        const char* what;
        BatchStats::Spread spread;
        std::size_t count;
        double mean, stddev;
    } cases[] = {
        {"none", spreadOf({}), 0, 0, 0},
        {"one value", spreadOf({5}), 1, 5, 0},
        {"divided by the count", spreadOf({2, 4, 4, 4, 5, 5, 7, 9}), 8, 5, 2},
        // Far from zero, where a plain sum of squares loses every digit of the spread.
        {"far from zero", spreadOf({1e9 + 4, 1e9 + 7, 1e9 + 13, 1e9 + 16}), 4, 1e9 + 10, std::sqrt(22.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.spread.count(), c.count);
        EXPECT_DOUBLE_EQ(c.spread.mean(), c.mean);
        EXPECT_NEAR(c.spread.stddev(), c.stddev, 1e-9);
    }
}

TEST(BatchStats, WinRateFinishTimeAndBestLapPerCarAndDifficulty) {
    BatchStats stats;
    add(stats, board(1, car(1, "Crimson Coupe", false, 1, "100", "30") + "," + car(2, "Navy Racer", true, 2, "110", "33")));
    add(stats, board(1, car(2, "Navy Racer", true, 1, "102", "31") + "," + car(1, "Crimson Coupe", false, 2, "104", "32")));
    // Player 1 out of time: not a finish, but the laps it drove count; first place without a finish is no win.
    add(stats, board(1, car(2, "Navy Racer", true, 1, "108", "35") + "," + car(1, "Crimson Coupe", false, 1, "null", "34")));
    add(stats, board(2, car(1, "Crimson Coupe", false, 1, "90", "29")));

    const std::vector<BatchStats::Car> cars = stats.cars();
    ASSERT_EQ(cars.size(), 3u);
    // Rows come by difficulty, then player number. At difficulty 1 the coupe finished in 100 and
    // 104, hence mean 102 and deviation 2, while its laps of 30, 32 and 34 all count. The Navy
    // Racer's 110, 102 and 108 add up to 320. The single race at difficulty 2 gets a row of its
    // own, with no spread.
    const struct {
        int difficulty, player;
        const char* name;
        bool bot;
        std::size_t races, wins, finishes;
        double winRate, finishMean, finishSd, lapMean, lapSd;
    } expected[] = {
        {1, 1, "Crimson Coupe", false, 3, 1, 2, 1.0 / 3, 102, 2, 32, std::sqrt(8.0 / 3)},
        {1, 2, "Navy Racer", true, 3, 2, 3, 2.0 / 3, 320.0 / 3, std::sqrt(104.0 / 9), 33, std::sqrt(8.0 / 3)},
        {2, 1, "Crimson Coupe", false, 1, 1, 1, 1, 90, 0, 29, 0},
    };
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const BatchStats::Car& c = cars[i];
        const auto& e = expected[i];
        SCOPED_TRACE(std::string(e.name) + " at difficulty " + std::to_string(e.difficulty));
        EXPECT_EQ(c.difficulty, e.difficulty);
        EXPECT_EQ(c.playerNumber, e.player);
        EXPECT_EQ(c.name, e.name);
        EXPECT_EQ(c.bot, e.bot);
        EXPECT_EQ(c.races, e.races);
        EXPECT_EQ(c.wins, e.wins);
        // The rate is taken over races driven, not finishes: the coupe's one win in three races is
        // 1/3, though it finished only twice.
        EXPECT_DOUBLE_EQ(c.winRate(), e.winRate);
        EXPECT_EQ(c.finishTime.count(), e.finishes);
        EXPECT_NEAR(c.finishTime.mean(), e.finishMean, 1e-9);
        EXPECT_NEAR(c.finishTime.stddev(), e.finishSd, 1e-9);
        // Every car here has a best lap in every race, so this count equals races even where
        // finishes fall short.
        EXPECT_EQ(c.bestLap.count(), e.races);
        EXPECT_NEAR(c.bestLap.mean(), e.lapMean, 1e-9);
        EXPECT_NEAR(c.bestLap.stddev(), e.lapSd, 1e-9);
    }
}

TEST(BatchStats, AMalformedBoardIsRefusedWholeAndLeavesNoTrace) {
    BatchStats stats;
    add(stats, board(1, car(1, "Crimson Coupe", false, 1, "100", "30")));
    // Its first car is sound, its second lacks the finish flag.
    const std::string broken = board(1, car(1, "Crimson Coupe", false, 1, "90", "29") +
                                            R"(,{"bestLap":null,"bot":true,"name":"Navy Racer","playerNumber":2,"position":2,"time":null})");
    // The text is well-formed JSON, so the refusal comes from the absent field.
    EXPECT_THROW(add(stats, broken), AssetError);
    const std::vector<BatchStats::Car> cars = stats.cars();
    ASSERT_EQ(cars.size(), 1u);
    // Had the first car been counted before the second was refused, there would be 2 races here
    // and a mean of 95.
    EXPECT_EQ(cars[0].races, 1u);
    EXPECT_DOUBLE_EQ(cars[0].finishTime.mean(), 100);
}
