/*
 * Plays championships through the command line and checks the JSON report, the running totals and
 * the unlocking that is kept in the data directory between runs. The three runs of the first test
 * share one directory and depend on their order: a locked championship is refused, the first one
 * is driven, and its outcome decides which one is started last. The second test covers arguments
 * that are refused outright.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>
#include "support/CliRun.hpp"
#include "platform/core/Log.hpp"

using testing::HasSubstr;

namespace {
CliRun run(std::vector<const char*> args) { return runCommandLine(std::move(args)); }
} // namespace

// One-lap races keep it short; the store is the window's, in a directory of this test's own.
TEST(HeadlessChampionship, DrivesEveryTrackAndTheWinOpensTheNextChampionshipInTheStore) {
    // The process id keeps test processes running side by side apart. The directory is emptied
    // first, because the first check needs a store in which nothing has been unlocked.
    const auto dir = std::filesystem::temp_directory_path() / ("toyracer-champ-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string data = dir.string();

    CliRun locked = run({"--headless", "--championship", "2", "--laps", "1", "--data-dir", data.c_str()});
    EXPECT_EQ(locked.status, 2);
    EXPECT_THAT(locked.err, HasSubstr("championship 2 (Master Cup) is locked"));

    CliRun first = run({"--headless", "--championship", "0", "--laps", "1", "--json", "--data-dir", data.c_str()});
    ASSERT_EQ(first.status, 0) << first.err;
    const nlohmann::json j = nlohmann::json::parse(first.out);
    EXPECT_EQ(j["name"], "Rookie Cup");
    ASSERT_EQ(j["races"].size(), 3u);
    EXPECT_EQ(j["races"][0]["track"], "Pinewood");
    EXPECT_EQ(j["races"][1]["track"], "Speedway");
    EXPECT_EQ(j["races"][2]["track"], "Dunes");
    // The standings after each race are the sums of the boards so far, best first.
    std::map<int, int> totals;
    for (const nlohmann::json& race : j["races"]) {
        ASSERT_EQ(race["board"].size(), 4u);
        int expected = 4;
        // Rows come best first and are worth 4, 3, 2 and 1 points. They are added to totals before
        // the standings are checked, so a car with 4 and then 2 points must show 6 after the
        // second race.
        for (const nlohmann::json& row : race["board"]) {
            EXPECT_EQ(row["points"], expected--);
            totals[row["car"].get<int>()] += row["points"].get<int>();
        }
        // Starts above any total, so the first row passes; equal totals may follow each other.
        int last = 1 << 30;
        for (const nlohmann::json& row : race["standings"]) {
            EXPECT_EQ(row["points"], totals[row["car"].get<int>()]);
            EXPECT_LE(row["points"].get<int>(), last);
            last = row["points"].get<int>();
        }
    }
    // The test does not fix who wins. Car 0 leading the final standings must unlock championship
    // 1, and any other result must leave the state as it was.
    const bool won = j["races"][2]["standings"][0]["car"] == 0;
    EXPECT_EQ(j["unlockedChampionships"] == nlohmann::json::array({1}), won);
    EXPECT_EQ(j["state"], won ? "True,True,False,False," : "True,False,False,False,");

    // A new run on the same directory shows that the unlocking was stored: championship 1 starts
    // only after a win, otherwise championship 0 is driven again.
    CliRun again = run({"--headless", "--championship", won ? "1" : "0", "--laps", "1", "--data-dir", data.c_str()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_THAT(again.out, HasSubstr(won ? "Challenger Cup (championship 1)" : "Rookie Cup (championship 0)"));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessChampionship, RefusesAChampionshipThatDoesNotExistOrATrackBesideIt) {
    CliRun missing = run({"--headless", "--championship", "9"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err, HasSubstr("--championship must be 0 … 3 (got 9)"));
    CliRun both = run({"--headless", "--championship", "0", "--race", "Pinewood"});
    EXPECT_EQ(both.status, 2);
    EXPECT_THAT(both.err, HasSubstr("--championship and --race exclude each other"));
}
