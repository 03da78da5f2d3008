/*
 * Runs party levels through the command line inside the test process and checks the exit status,
 * the text or JSON output and the stored gold. run() stands in for a shell call, and freshDir()
 * gives a run that saves data a directory of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>
#include "app/CommandLine.hpp"
#include "data/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/system/Prefs.hpp"

using testing::HasSubstr;

namespace {
struct CliRun {
    int status;
    std::string out, err;
};

CliRun run(std::vector<const char*> args) {
    // Index 0 of an argument vector is the program's name, so the real options start at 1.
    args.insert(args.begin(), "toyracer");
    std::ostringstream out, err;
    // The log's echo is a global switch: it is off only during the call and on again before the
    // result is returned.
    Log::setEcho(false);
    const int status = CommandLine::run(static_cast<int>(args.size()), args.data(), out, err);
    Log::setEcho(true);
    return {status, out.str(), err.str()};
}

std::filesystem::path freshDir(const std::string& name) {
    // The process id keeps parallel test runs apart, and whatever an earlier process with the same
    // id left is removed. The directory itself is not created here.
    const auto dir = std::filesystem::temp_directory_path() / ("toyracer-party-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}
} // namespace

TEST(PartyLevelRun, ListsTheLevelsAndRefusesAnUnknownOne) {
    CliRun list = run({"--list-party-levels"});
    EXPECT_EQ(list.status, 0);
    EXPECT_THAT(list.out, HasSubstr("HexagonFloor\n"));
    CliRun bad = run({"--headless", "--party-level", "Nowhere"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.err, HasSubstr("unknown party level \"Nowhere\""));
}

TEST(PartyLevelRun, OnePlayerHexagonFloorEndsWithItsPanelAndStoresTheGold) {
    const auto dir = freshDir("one");
    CliRun r = run({"--headless", "--party-level", "HexagonFloor", "--seed", "9", "--json", "--data-dir", dir.c_str()});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["level"], "HexagonFloor");
    EXPECT_EQ(j["players"], 1);
    EXPECT_EQ(j["seed"], 9);
    const std::vector<int> order = j["finish_order"].get<std::vector<int>>();
    ASSERT_TRUE(j["panel"].is_string()) << "the bots reach the pool and the level ends: " << r.out;
    const std::string panel = j["panel"];
    // Either ending is accepted. On a win the order holds the nine bots without player 1;
    // otherwise player 1 is its last entry, as the level ends with that fall.
    if (panel == "win") {
        EXPECT_EQ(order.size(), 9u) << "nine bots, the player not among them";
        EXPECT_EQ(std::count(order.begin(), order.end(), 1), 0);
    } else {
        EXPECT_EQ(panel, "eliminated");
        EXPECT_EQ(order.back(), 1);
    }
    EXPECT_GT(j["gold"].get<int>(), 0) << "the player drove over tiles";
    EXPECT_GT(j["simulated_seconds"].get<double>(), 4);
    Prefs::open(dir / "prefs.sqlite");
    // The default of -1 can't match the gold, which was just checked to be above 0, so a missing
    // key fails.
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyGold, -1), j["gold"].get<int>());
    // Switching the store back to memory lets go of the database file before its directory is
    // removed.
    Prefs::openInMemory();
    std::filesystem::remove_all(dir);
}

TEST(PartyLevelRun, TwoPlayersTheFirstOfThemInThePoolLoses) {
    CliRun r = run({"--headless", "--party-level", "HexagonFloor", "--players", "2", "--seed", "3", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    const std::vector<int> order = j["finish_order"].get<std::vector<int>>();
    ASSERT_FALSE(order.empty());
    ASSERT_TRUE(j["panel"].is_string()) << r.out;
    // The last entry is the player whose fall ended the level: an order ending in 1 means player 2
    // won, one ending in 2 means player 1 won.
    EXPECT_EQ(j["panel"], order.back() == 1 ? "player2won" : "player1won");
    EXPECT_LE(order.back(), 2);
    EXPECT_EQ(j["gold"], 0);
}
