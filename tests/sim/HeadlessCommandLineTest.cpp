/*
 * Runs the program by its command line and checks the exit status, both output streams and what is
 * left on disk. Each test passes arguments to run and reads the CliRun it gets back: status 2
 * means the arguments or the track were refused, 1 that a requested record or chart was not saved,
 * and 0 that the run went through. JSON output is parsed and compared field by field. Runs that
 * share stored values are given the same --data-dir, and some tests open its prefs.sqlite
 * themselves to plant or read values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>
#include "data/PrefKeys.hpp"
#include "frontend/PlayerScoreCompare.hpp"
#include "platform/core/AssetDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/system/Prefs.hpp"
#include "support/CliRun.hpp"

using testing::HasSubstr;

namespace {
CliRun run(std::vector<const char*> args) { return runCommandLine(std::move(args)); }
} // namespace

// Each case pairs arguments with a piece of the expected error text. Where only the option's name
// is given, the test leaves the rest of the wording open. Cases without --headless go through the
// window's own options, which must be refused in the same way.
TEST(HeadlessCommandLine, BadArgumentsExitWithStatusTwoAndSayWhy) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--race", "Pinewood", "--players", "3"}, "--players must be 1 or 2"},
        {{"--headless", "--race", "Pinewood", "--players", "0"}, "--players must be 1 or 2"},
        {{"--headless", "--race", "Pinewood", "--laps", "0"}, "--laps must be at least 1"},
        {{"--headless", "--race", "Pinewood", "--laps", "x"}, "--laps"},
        // Numbers that another reading would take for a different value are refused.
        {{"--headless", "--race", "Pinewood", "--seed", "-1"}, "--seed"},
        {{"--headless", "--race", "Pinewood", "--seed", "123456789012345678901234567890"}, "--seed"},
        {{"--headless", "--race", "Pinewood", "--cars", "0x10"}, "--cars"},
        {{"--headless", "--race", "Pinewood", "--players", "1e0"}, "--players"},
        {{"--headless", "--race", "Pinewood", "--max-seconds", "inf"}, "--max-seconds must be a number greater than 0"},
        {{"--headless", "--race", "Pinewood", "--difficulty", "5"}, "--difficulty must be 0, 1 or 2"},
        {{"--headless", "--race", "Pinewood", "--mode", "Drift"}, "--mode must be"},
        {{"--headless", "--race", "Pinewood", "--cars", "65"}, "--cars must be 1 … 64 (got 65)"},
        {{"--headless", "--race", "Pinewood", "--cars", "0"}, "--cars must be 1 … 64"},
        {{"--headless", "--race", "Pinewood", "--players", "2", "--cars", "1"}, "--cars must be at least --players"},
        {{"--headless", "--race", "Pinewood", "--mode", "TimeTrial", "--players", "2"}, "TimeTrial is for one player"},
        {{"--headless", "--race", "Pinewood", "--wheels", "3"}, "--wheels"},
        {{"--headless"}, "--race TRACK is required"},
        {{"--headless", "--race", "Pinewood", "--name", "ACE"}, "--name is for --mode TimeTrial"},
        {{"--headless", "--race", "Pinewood", "--mode", "TimeTrial", "--name", "ABCDEF"}, "--name must be 1 to 5 characters"},
        {{"--headless", "--race", "Pinewood", "--mode", "TimeTrial", "--name", "ab"}, "(got \"ab\")"},
        {{"--headless", "--race", "Pinewood", "--mode", "TimeTrial", "--name", "A,B"}, "--name must be"},
        {{"--headless", "--race", "Pinewood", "--mode", "TimeTrial", "--name", ""}, "--name must be"},
        {{"--headless", "--race", "Nowhere"}, "unknown track \"Nowhere\""},
        {{"--headless", "--race", "/nonexistent/mine.json"}, "unknown track"},
        {{"--race", "Nowhere"}, "unknown track \"Nowhere\""}, // the window's quick race
        {{"--viewports", "5"}, "--viewports"},
        {{"--wheels", "3"}, "--wheels"},
        {{"--window", "640"}, "--window: must be WIDTHxHEIGHT from 320x240 to 16384x16384 (got \"640\")"},
        {{"--window", "100x100"}, "--window: must be WIDTHxHEIGHT"},
        {{"--window"}, "--window"},
        {{"--max-fps", "-5"}, "--max-fps"},
        {{"--cars", "8"}, "--cars requires --race"},
        {{"--race", "Pinewood", "--cars", "65"}, "--cars"},
        {{"--frame-budget", "-1"}, "--frame-budget"},
        {{"--frame-times"}, "--frame-times"},
        {{"--fullscreen", "yes"}, "yes"},
        {{"--party", "--race", "Pinewood"}, "--race excludes --party"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.err, HasSubstr(c.message));
        // Errors belong on the error stream alone, so a script that reads the output never takes
        // one for a result.
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(HeadlessCommandLine, MalformedTrackFileIsRefusedNamingFileAndField) {
    const auto dir = std::filesystem::temp_directory_path() / "toyracer_cli_track";
    std::filesystem::create_directories(dir);
    const auto file = dir / "mine.json";
    // The text "x" stands in the fourth point's second coordinate. Counted from zero that is
    // waypoints[3][1], the place the message has to name.
    std::ofstream(file) << R"({"name": "Mine", "waypoints": [[0,0,0],[0,0,10],[10,0,10],[10,"x",0]]})";
    CliRun r = run({"--headless", "--race", file.c_str()});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("mine.json: waypoints[3][1]: expected a number"));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessCommandLine, ListsTheInstalledTracks) {
    CliRun r = run({"--headless", "--list-tracks"});
    EXPECT_EQ(r.status, 0);
    // The whole output is compared, so adding, removing or renaming an installed track means
    // changing this list, which is in alphabetical order.
    EXPECT_EQ(r.out, "Crossover\nDunes\nHarbour\nPinewood\nSpeedway\nSwitchback\n");
}

TEST(HeadlessCommandLine, PrintsTheBoardOrOneJsonObject) {
    CliRun board = run({"--headless", "--race", "Pinewood", "--laps", "1", "--cars", "1", "--seed", "7"});
    ASSERT_EQ(board.status, 0) << board.err;
    EXPECT_THAT(board.out, HasSubstr("Pinewood | Arcade | 1 player | Medium | 1 laps | seed 7"));
    EXPECT_THAT(board.out, HasSubstr("Player 1  1/1"));
    EXPECT_THAT(board.out, HasSubstr("CurrentScore: "));

    // The same race as above with the same seed, so the two reports can be compared at the end.
    // The track is written in lower case here and must still be reported as "Pinewood".
    CliRun json = run({"--headless", "--race", "pinewood", "--laps", "1", "--cars", "1", "--seed", "7", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["track"], "Pinewood");
    EXPECT_EQ(j["mode"], "Arcade");
    EXPECT_EQ(j["players"], 1);
    EXPECT_EQ(j["difficulty"], 1);
    EXPECT_EQ(j["laps"], 1);
    EXPECT_EQ(j["seed"], 7);
    EXPECT_GT(j["wall_seconds"].get<double>(), 0);
    ASSERT_EQ(j["cars"].size(), 1u);
    const nlohmann::json& car = j["cars"][0];
    EXPECT_EQ(car["playerNumber"], 1);
    EXPECT_FALSE(car["name"].get<std::string>().empty());
    EXPECT_EQ(car["bot"], false);
    EXPECT_EQ(car["finished"], true);
    EXPECT_EQ(car["position"], 1);
    EXPECT_EQ(car["lapsCompleted"], 1);
    const double time = car["time"].get<double>();
    // With a single car the race is over almost as soon as that car finishes, so the two times may
    // differ by 0.05 s at most.
    EXPECT_NEAR(j["simulated_seconds"].get<double>(), time, 0.05);
    // The score is the finishing time in whole milliseconds: 61.234 s gives 61234.
    EXPECT_EQ(j["CurrentScore"], std::lround(time * 1000));
    EXPECT_THAT(board.out, HasSubstr(std::to_string(j["CurrentScore"].get<int>()))) << "same seed, same race";
}

TEST(HeadlessCommandLine, TheTrackFilesLapsHoldWhenTheCommandLineNamesNone) {
    const auto dir = std::filesystem::temp_directory_path() / "toyracer_cli_laps";
    std::filesystem::create_directories(dir);
    // Starts from an installed track so that the road is a valid one, and changes only the name
    // and the laps.
    std::ifstream in(AssetDir::path() / "tracks" / "pinewood.json");
    nlohmann::json track = nlohmann::json::parse(in);
    track["name"] = "ShortPinewood";
    track["laps"] = 1;
    const auto file = dir / "short.json";
    std::ofstream(file) << track.dump();
    // No --laps is passed, so the single lap reported can only come from the track file.
    CliRun r = run({"--headless", "--race", file.c_str(), "--cars", "1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["laps"], 1);
    EXPECT_EQ(j["cars"][0]["lapsCompleted"], 1);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessCommandLine, RaceStopsAtTheTimeLimitAndReportsItsOwnScoreNotAStoredOne) {
    const auto data = std::filesystem::temp_directory_path() / ("toyracer_cli_score_" + std::to_string(::getpid()));
    // An earlier race in the same data directory leaves its score in the store.
    CliRun first = run({"--headless", "--race", "Pinewood", "--laps", "1", "--cars", "1", "--json", "--data-dir", data.c_str()});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_GT(nlohmann::json::parse(first.out)["CurrentScore"].get<int>(), 0);
    // Running into the time limit is a normal end for a plain race: the status is 0 and the report
    // lists all four cars as unfinished, with null for their times.
    CliRun r = run({"--headless", "--race", "Pinewood", "--max-seconds", "5", "--json", "--data-dir", data.c_str()});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    // The first run left a score above 0 in the same store, so a value read back from there would
    // show up here.
    EXPECT_EQ(j["CurrentScore"], 0) << "player 1 did not finish this race";
    std::filesystem::remove_all(data);
    EXPECT_NEAR(j["simulated_seconds"].get<double>(), 5, 0.05);
    ASSERT_EQ(j["cars"].size(), 4u);
    for (const auto& car : j["cars"]) {
        EXPECT_EQ(car["finished"], false);
        EXPECT_TRUE(car["time"].is_null());
    }
}

namespace {
// Returns a path that does not exist yet: leftovers are deleted and the run is left to create the
// directory. The process id keeps parallel test processes apart.
std::filesystem::path freshPartyDir(const std::string& name) {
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

// The level may end either way for the player, so the test follows the panel and checks that the
// finish order agrees with it.
TEST(PartyLevelRun, OnePlayerHexagonFloorEndsWithItsPanelAndStoresTheGold) {
    const auto dir = freshPartyDir("one");
    CliRun r = run({"--headless", "--party-level", "HexagonFloor", "--seed", "9", "--json", "--data-dir", dir.c_str()});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["level"], "HexagonFloor");
    EXPECT_EQ(j["players"], 1);
    EXPECT_EQ(j["seed"], 9);
    const std::vector<int> order = j["finish_order"].get<std::vector<int>>();
    ASSERT_TRUE(j["panel"].is_string()) << "the bots reach the pool and the level ends: " << r.out;
    const std::string panel = j["panel"];
    // finish_order lists the cars that went into the pool, first one first. A win needs all nine
    // bots in it and player 1 absent; otherwise the player's own fall ends the level and is the
    // last entry.
    if (panel == "win") {
        EXPECT_EQ(order.size(), 9u) << "nine bots, the player not among them";
        EXPECT_EQ(std::count(order.begin(), order.end(), 1), 0);
    } else {
        EXPECT_EQ(panel, "eliminated");
        EXPECT_EQ(order.back(), 1);
    }
    EXPECT_GT(j["gold"].get<int>(), 0) << "the player drove over tiles";
    EXPECT_GT(j["simulated_seconds"].get<double>(), 4);
    // Opens the store the run wrote to, to compare the gold kept there with the gold reported. The
    // default of -1 makes a missing entry fail. Prefs then goes back to memory before the
    // directory is deleted.
    Prefs::open(dir / "prefs.sqlite");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyGold, -1), j["gold"].get<int>());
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
    // The level ends with the first player in the pool, so the last entry is the loser: 1 at the
    // end means player 2 won. It can be no higher than 2, since higher numbers are bots.
    EXPECT_EQ(j["panel"], order.back() == 1 ? "player2won" : "player1won");
    EXPECT_LE(order.back(), 2);
    // Two players collect no gold, unlike the single player above.
    EXPECT_EQ(j["gold"], 0);
}

// Plants a leaderboard and a last name, then checks that a finished run adds its record and that
// an unfinished one changes nothing.
TEST(HeadlessCommandLine, ATimeTrialWithANameSavesTheRecordAsTheNameEntryDoes) {
    const auto data = std::filesystem::temp_directory_path() / ("toyracer_cli_name_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Prefs::open(data / "prefs.sqlite");
    Prefs::setString("Pinewood_Lead", "ACE,99999,,99999,");
    Prefs::setString("LastTimeTrialPlayer", "OLD");
    // Leaves the file before the run opens the same store through --data-dir.
    Prefs::openInMemory();
    CliRun r = run({"--headless", "--race", "Pinewood", "--mode", "TimeTrial", "--laps", "1", "--name", "ED 1", "--json",
                    "--data-dir", data.c_str()});
    ASSERT_EQ(r.status, 0) << r.err;
    const int score = nlohmann::json::parse(r.out)["CurrentScore"].get<int>();
    ASSERT_GT(score, 0);
    Prefs::open(data / "prefs.sqlite");
    // The new entry goes after the existing ones, which stay as they were, and the list is not
    // sorted by score when it is saved. The expected text is built with PlayerScoreCompare, so it
    // follows the format used there.
    EXPECT_EQ(Prefs::getString("Pinewood_Lead"), "ACE,99999,,99999," + PlayerScoreCompare::of("ED 1", score).text());
    EXPECT_EQ(Prefs::getString("LastTimeTrialPlayer"), "ED 1");

    // Three seconds are too short for a finish. With --name a record was asked for, so this ends
    // with status 1, whereas a plain race stopped by the limit gives 0.
    CliRun unfinished = run({"--headless", "--race", "Pinewood", "--mode", "TimeTrial", "--max-seconds", "3", "--name",
                             "LATE", "--data-dir", data.c_str()});
    EXPECT_EQ(unfinished.status, 1);
    EXPECT_THAT(unfinished.err, HasSubstr("no record saved"));
    Prefs::open(data / "prefs.sqlite");
    EXPECT_EQ(Prefs::getString("Pinewood_Lead"), "ACE,99999,,99999," + PlayerScoreCompare::of("ED 1", score).text());
    Prefs::openInMemory();
    std::filesystem::remove_all(data);
}

TEST(HeadlessCommandLine, ChartIsWrittenAsAPngOrItsFailureReported) {
    const auto file = std::filesystem::temp_directory_path() / ("toyracer_chart_" + std::to_string(::getpid()) + ".png");
    CliRun r = run({"--headless", "--race", "Pinewood", "--laps", "1", "--chart", file.c_str()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream png(file, std::ios::binary);
    // Filled with 24 zero bytes beforehand, so a missing or short file fails the comparisons below
    // instead of being indexed past its end.
    std::string head(24, '\0');
    png.read(head.data(), 24);
    EXPECT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Reads four bytes as a big-endian number, as PNG stores them: 0, 0, 3, 192 gives 3 * 256 +
    // 192 = 960. The cast to unsigned char matters where char is signed, since 192 would otherwise
    // become -64 and spoil the higher bits.
    auto be32 = [&](int at) {
        return (unsigned(static_cast<unsigned char>(head[at])) << 24) | (unsigned(static_cast<unsigned char>(head[at + 1])) << 16) |
               (unsigned(static_cast<unsigned char>(head[at + 2])) << 8) | unsigned(static_cast<unsigned char>(head[at + 3]));
    };
    // The 8 signature bytes are followed by the header chunk's length and type, 4 bytes each, so
    // the width starts at byte 16 and the height at byte 20.
    EXPECT_EQ(be32(16), 960u);
    EXPECT_EQ(be32(20), 540u);
    std::filesystem::remove(file);

    // The arguments are valid and the race can be driven; only writing the chart fails, hence
    // status 1 and not 2.
    CliRun bad = run({"--headless", "--race", "Pinewood", "--laps", "1", "--chart", "/nonexistent/dir/chart.png"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_THAT(bad.err, HasSubstr("cannot write the position chart"));
}
