/*
 * Tests running one race over a range of seeds, each race in a process of its own. Some tests
 * start the real program through a shell and read its output; one calls Batch::run directly with a
 * script in place of the race program, and one forks the program so that it can be signalled.
 * Between them they check the arguments handed on to races, refusals, the agreement of batch and
 * single boards, the reporting of failures, and that nothing is left behind in the data directory,
 * the temporary directory or the process table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include "app/Batch.hpp"
#include "data/PrefKeys.hpp"
#include "platform/system/Prefs.hpp"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {
struct ProgramRun {
    // Stays -1 when the program could not be started or did not exit by itself, so it equals no
    // real exit status.
    int status = -1;
    std::string out;
};

/// `toyracer ARGS` as its own process, through the shell, with `env` before it
/// ("TMPDIR=…"); every argument is a plain word of the test's own. Its stderr goes after
/// its stdout when `withErr`, else nowhere.
ProgramRun toyracer(const std::vector<std::string>& args, const std::string& env = "", bool withErr = false) {
    // Single quotes keep the shell from splitting or expanding a word, so no argument may contain
    // one itself. The env text is left unquoted because the shell must read it as an assignment.
    std::string command = env + " '" + std::string(TOYRACER_BIN) + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += withErr ? " 2>&1" : " 2>/dev/null";
    ProgramRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    // Reads to the end before pclose() waits for the process; waiting first could hang once the
    // output filled the pipe.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// A board without its wall time, the one thing two runs of a race do not share.
nlohmann::json raceOnly(nlohmann::json board) {
    board.erase("wall_seconds");
    return board;
}

/// A directory of the test's own, gone with it.
struct ScratchDir {
    fs::path path;
    // The process id keeps test programs running side by side apart. Whatever an earlier process
    // with the same id left there is removed before the directory is made anew.
    explicit ScratchDir(const std::string& name)
        : path(fs::temp_directory_path() / ("toyracer_batch_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() { fs::remove_all(path); }
};

/// A data directory whose store gives player 1 the second car of its slot.
void storeWithCarChoice(const fs::path& dir) {
    Prefs::open(dir / "prefs.sqlite");
    Prefs::setInt(PrefKeys::carLastSelection(0), 1);
    // Closed here so that the file is complete on disk, and no longer held by the test, when the
    // program comes to use it.
    Prefs::close();
}

/// Every file under `root` with a fingerprint of its bytes.
std::map<std::string, std::size_t> filesUnder(const fs::path& root) {
    std::map<std::string, std::size_t> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::ostringstream bytes;
        if (e.is_regular_file()) bytes << std::ifstream(e.path(), std::ios::binary).rdbuf();
        // A directory gets the hash of no bytes, so a new one shows up in a comparison just as a
        // new or changed file does.
        files[e.path().filename().string()] = std::hash<std::string>()(bytes.str());
    }
    return files;
}

/// The processes `pid` has started and not yet reaped.
std::vector<pid_t> childrenOf(pid_t pid) {
    // Linux lists a thread's children here as ids separated by spaces. If the process is gone the
    // file does not open and the list is empty, which a polling caller can simply try again.
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (pid_t c; in >> c;) children.push_back(c);
    return children;
}
} // namespace

TEST(Batch, EveryRaceGetsTheCommandLineButTheBatchsOwnOptions) {
    // The options dropped are --seeds, --jobs, --json and --data-dir, with their values, whether
    // written as two words or with "=". Everything else keeps its order, the program name
    // included.
    const struct {
        std::vector<const char*> argv;
        std::vector<std::string> expected;
    } cases[] = {
        {{"toyracer", "--headless", "--race", "Pinewood", "--seeds", "1..5", "--jobs", "3", "--json"},
         {"toyracer", "--headless", "--race", "Pinewood"}},
        {{"/bin/toyracer", "--seeds=1..5", "--headless", "--data-dir", "/tmp/d", "--jobs=2", "--cars", "8", "--max-seconds", "0.1"},
         {"/bin/toyracer", "--headless", "--cars", "8", "--max-seconds", "0.1"}},
        {{"toyracer", "--data-dir=/tmp/d", "--race", "./mine.json", "--laps", "2"}, {"toyracer", "--race", "./mine.json", "--laps", "2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Batch::raceArguments(static_cast<int>(c.argv.size()), c.argv.data()), c.expected);
}

// Run as the game's own process: a check that let one through would start its races.
TEST(Batch, BadBatchArgumentsExitWithStatusTwoNamingTheOption) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--seeds", "5..2"}, "--seeds: must not end before it starts (got \"5..2\")"},
        {{"--seeds", "a..b"}, "--seeds: must be FIRST..LAST"},
        {{"--seeds", "0..100000"}, "--seeds: runs at most 100000 races"},
        {{"--seeds", "1..3", "--jobs", "0"}, "--jobs"},
        {{"--seeds", "1..3", "--jobs", "-2"}, "--jobs"},
        {{"--seeds", "1..3", "--jobs", "257"}, "--jobs"},
        {{"--jobs", "2"}, "--jobs requires --seeds"},
        {{"--seeds", "1..3", "--seed", "4"}, "--seed excludes --seeds"},
        {{"--seeds", "1..3", "--chart", "c.png"}, "--chart excludes --seeds"},
        {{"--seeds", "1..3", "--mode", "TimeTrial", "--name", "ACE"}, "--name excludes --seeds"},
        {{"--seeds", "1..3", "--race", "Nowhere"}, "unknown track \"Nowhere\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"--headless"};
        // Cases without a track of their own get a valid one, so that the option under test is the
        // only thing to refuse.
        if (std::find(c.args.begin(), c.args.end(), "--race") == c.args.end()) args.insert(args.end(), {"--race", "Pinewood"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Takes stderr along with stdout, since the message is looked for in the combined text.
        const ProgramRun r = toyracer(args, "", true);
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.out, HasSubstr(c.message));
    }
}

TEST(Batch, EachRaceIsTheBoardItsSeedPrintsAloneAndTheSummaryCountsThemAll) {
    const std::vector<std::string> race = {"--headless", "--race", "Pinewood", "--laps", "1", "--cars", "3"};
    std::vector<std::string> batch = race;
    // Two jobs for three races, so races overlap and a place must be used again.
    batch.insert(batch.end(), {"--seeds", "4..6", "--jobs", "2", "--json"});
    const ProgramRun all = toyracer(batch);
    ASSERT_EQ(all.status, 0) << all.out;
    const nlohmann::json j = nlohmann::json::parse(all.out);
    EXPECT_EQ(j["seeds"], (nlohmann::json{{"first", 4}, {"last", 6}}));
    EXPECT_EQ(j["jobs"], 2);
    EXPECT_TRUE(j["failed"].empty());
    ASSERT_EQ(j["races"].size(), 3u);
    int wins = 0;
    for (int seed = 4; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<std::string> single = race;
        single.insert(single.end(), {"--seed", std::to_string(seed), "--json"});
        const ProgramRun alone = toyracer(single);
        ASSERT_EQ(alone.status, 0);
        // Boards are listed in seed order, whichever race ended first: seed 4 is at index 0 and
        // seed 6 at index 2.
        const nlohmann::json& board = j["races"][seed - 4];
        EXPECT_EQ(raceOnly(board), raceOnly(nlohmann::json::parse(alone.out)));
        // Counts a win by the summary's own rule, first place together with a finish, so that the
        // two totals can be compared below.
        for (const auto& c : board["cars"]) wins += c["position"] == 1 && c["finished"] == true;
    }
    ASSERT_EQ(j["cars"].size(), 3u);
    int summaryWins = 0;
    for (const auto& c : j["cars"]) {
        EXPECT_EQ(c["races"], 3);
        EXPECT_EQ(c["difficulty"], 1);
        summaryWins += c["wins"].get<int>();
        EXPECT_DOUBLE_EQ(c["winRate"].get<double>(), c["wins"].get<double>() / 3);
        EXPECT_EQ(c["bestLap"]["races"], 3) << "a one-lap race's best lap is its finish";
        EXPECT_DOUBLE_EQ(c["bestLap"]["mean"].get<double>(), c["finishTime"]["mean"].get<double>());
    }
    EXPECT_EQ(summaryWins, wins);
    // One winner in each of the three races; without this, two totals of 0 would agree as well.
    EXPECT_EQ(wins, 3);
}

TEST(Batch, AFailedRaceIsReportedWithItsSeedWhileTheOthersComplete) {
    ScratchDir dir("failing");
    // The race program fails for three of the seeds, each its own way.
    const fs::path program = dir.path / "race.sh";
    // The spaces around $* let each pattern match a whole seed number even when it is the last
    // argument. Seed 2 exits with status 3 after two lines on stderr, seed 3 kills itself with a
    // signal, and seed 4 exits with 0 but prints JSON that breaks off. Seeds 1 and 5 match nothing
    // and reach exec, which turns the script into the real program with the same arguments.
    std::ofstream(program) << "#!/bin/sh\n"
                              "case \" $* \" in\n"
                              "*\" --seed 2 \"*) echo 'Loading Pinewood' >&2; echo 'the track broke' >&2; exit 3;;\n"
                              "*\" --seed 3 \"*) kill -SEGV $$;;\n"
                              "*\" --seed 4 \"*) echo '{\"cars\": ['; exit 0;;\n"
                              "esac\n"
                              "exec '" TOYRACER_BIN "' \"$@\"\n";
    // The script is started as a program, so it needs the execute permission that a newly written
    // file lacks.
    fs::permissions(program, fs::perms::owner_all);
    Batch::Settings s;
    s.program = program.string();
    // Holds no --seed: the batch adds one for each race, which is what the script matches on.
    s.raceArgs = {"toyracer", "--headless", "--race", "Pinewood", "--laps", "1", "--cars", "1"};
    s.seeds = {1, 5};
    s.jobs = 3;
    s.json = true;
    std::ostringstream out, err;
    // The status is 1 although two races succeeded, and the output is still a full JSON summary.
    EXPECT_EQ(Batch::run(s, out, err), 1);
    const nlohmann::json j = nlohmann::json::parse(out.str());
    ASSERT_EQ(j["races"].size(), 2u);
    EXPECT_EQ(j["races"][0]["seed"], 1);
    EXPECT_EQ(j["races"][1]["seed"], 5);
    ASSERT_EQ(j["failed"].size(), 3u);
    // Of the two stderr lines only the last is quoted; the loading message before it is left out.
    EXPECT_EQ(j["failed"][0], (nlohmann::json{{"seed", 2}, {"error", "exit status 3: the track broke"}}));
    EXPECT_EQ(j["failed"][1]["seed"], 3);
    EXPECT_THAT(j["failed"][1]["error"].get<std::string>(), HasSubstr("killed by signal 11"));
    EXPECT_EQ(j["failed"][2]["seed"], 4);
    EXPECT_THAT(j["failed"][2]["error"].get<std::string>(), HasSubstr("no board: "));
    EXPECT_EQ(j["cars"][0]["races"], 2) << "the summary counts the boards there are";
    // Failed races count as done, hence 5 of 5.
    EXPECT_THAT(err.str(), HasSubstr("races 5/5, 3 failed"));
}

TEST(Batch, RacesStartFromACopyOfTheDataDirectorysStoreAndLeaveItAsItWas) {
    ScratchDir dir("store");
    const fs::path data = dir.path / "data", tmp = dir.path / "tmp";
    fs::create_directories(tmp);
    storeWithCarChoice(data);
    // Taken once the store is closed and before any race, so that a later difference can only come
    // from the batch.
    const auto before = filesUnder(data);
    const ProgramRun r = toyracer({"--headless", "--race", "Pinewood", "--laps", "1", "--cars", "2", "--seeds", "1..3", "--jobs",
                            "3", "--json", "--data-dir", data.string()},
                           "TMPDIR='" + tmp.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["races"].size(), 3u);
    for (const auto& board : j["races"]) {
        ASSERT_EQ(board["cars"].size(), 2u);
        // The board may list either car first, so player 1 is found by number and not by place.
        const auto& player = board["cars"][board["cars"][0]["playerNumber"] == 1 ? 0 : 1];
        EXPECT_EQ(player["name"], "Azure Racer") << "the stored choice drives every race";
    }
    // Compares names and contents, so an extra file beside the store would fail this as well as a
    // changed one.
    EXPECT_EQ(filesUnder(data), before);
    EXPECT_TRUE(fs::is_empty(tmp)) << "the races' stores are gone";
}

TEST(Batch, AnInterruptStopsEveryRunningRace) {
    ScratchDir dir("interrupt");
    const fs::path data = dir.path / "data", tmp = dir.path / "tmp";
    fs::create_directories(tmp);
    storeWithCarChoice(data);
    const pid_t batch = fork();
    if (batch == 0) {
        // Set in the child only, so the test's own temporary directory stays what it was.
        setenv("TMPDIR", tmp.c_str(), 1);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        // Fifty laps and ten seeds give the batch far more work than it can finish before the
        // signal comes.
        execl(TOYRACER_BIN, "toyracer", "--headless", "--race", "Pinewood", "--laps", "50", "--seeds", "1..10", "--jobs",
              "2", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl() failed. _exit() ends the child at once, without running the test
        // program's exit handlers a second time.
        _exit(127);
    }
    ASSERT_GT(batch, 0);
    std::vector<pid_t> races;
    // Polls for at most 200 * 50 ms = 10 s, and stops as soon as both jobs have a process.
    for (int i = 0; i < 200 && races.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        races = childrenOf(batch);
    }
    ASSERT_EQ(races.size(), 2u) << "the batch started no races";
    // Goes to the batch process alone, not to a process group as Ctrl-C in a terminal would, so
    // the races end only if the batch sees to it.
    kill(batch, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(batch, &status, 0), batch);
    ASSERT_TRUE(WIFEXITED(status));
    // 128 + 2, the shell's convention for a program ended by SIGINT; the batch exits with it by
    // itself, as WIFEXITED has just shown.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    // Signal 0 delivers nothing and only asks whether the process exists. One that has ended but
    // was not reaped still exists, so ESRCH shows that the batch also waited for its races.
    for (pid_t race : races) EXPECT_TRUE(kill(race, 0) == -1 && errno == ESRCH) << "race " << race << " still runs";
    EXPECT_TRUE(fs::is_empty(tmp)) << "the races' stores are gone";
}
