/*
 * Turns the arguments of toyracer into one run and its exit status. CommandLine::run first looks
 * for a headless or listing flag. With one, parseHeadless fills a HeadlessOptions, check tests the
 * values, and control goes to runBatch or runHeadless; without one it goes to runWindowed, which
 * falls back to a headless race when there is no display. Tracks are resolved and the race assets
 * read before a race is built, so bad input ends in a message instead of a broken run.
 */
#include "app/CommandLine.hpp"
#include <CLI/CLI.hpp>
#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include "app/Batch.hpp"
#include "app/Decimal.hpp"
#include "app/HeadlessChampionship.hpp"
#include "app/HeadlessOptions.hpp"
#include "app/HeadlessPartyLevel.hpp"
#include "app/HeadlessRace.hpp"
#include "app/RecordVerifier.hpp"
#include "app/ReplayRun.hpp"
#include "app/WindowedGame.hpp"
#include "app/demo/DemoScene.hpp"
#include "content/ChampionshipFile.hpp"
#include "content/RaceAssets.hpp"
#include "content/StartGrid.hpp"
#include "content/TrackFingerprint.hpp"
#include "content/TrackFile.hpp"
#include "content/party/PartyLevels.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/system/Prefs.hpp"
#include "replay/ReplayError.hpp"
#include "replay/ReplayStore.hpp"

namespace {
// Runs before any parser, to choose between the headless and the windowed option sets. Only a
// whole argument counts, so "--headless=true" is not found; the scan begins at 1 because argv[0]
// is the program's own name.
bool hasArg(int argc, const char* const* argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == name) return true;
    return false;
}

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

/// Whole numbers as people write them (see parseDecimal).
const CLI::Validator kDecimal(
    [](std::string& text) {
        // CLI11 takes an empty string as valid and anything else as the error message. The check
        // sees the text before conversion, so "0x10" is refused here; a number that passes, such
        // as 5000000000, must still fit the option's own type.
        return parseDecimal(text) ? std::string() : std::string("must be a whole number 0 … 18446744073709551615 in decimal");
    },
    "DECIMAL");

/// A clear message for a value outside its range; empty when it is fine.
std::string check(const HeadlessOptions& o) {
    // The first problem found is returned, so the order decides which message the user sees.
    // --cars 1 with --players 2 passes both range tests and is caught only by the later comparison
    // of the two.
    if (o.players != 1 && o.players != 2) return "--players must be 1 or 2 (got " + std::to_string(o.players) + ")";
    if (o.laps && *o.laps < 1) return "--laps must be at least 1 (got " + std::to_string(*o.laps) + ")";
    if (o.difficulty < 0 || o.difficulty > 2)
        return "--difficulty must be 0, 1 or 2 (got " + std::to_string(o.difficulty) + ")";
    if (o.cars < 1 || o.cars > StartGrid::kMaxCars)
        return "--cars must be 1 … " + std::to_string(StartGrid::kMaxCars) + " (got " + std::to_string(o.cars) + ")";
    if (o.cars < o.players) return "--cars must be at least --players";
    if (o.mode != "Arcade" && o.mode != "TimeTrial" && o.mode != "Championship")
        return "--mode must be Arcade, TimeTrial or Championship (got \"" + o.mode + "\")";
    if (o.mode == "TimeTrial" && o.players != 1) return "--mode TimeTrial is for one player";
    // Written as !(x > 0) so that NaN, for which the comparison is false, is refused along with 0
    // and negatives; isfinite then refuses infinity, which would be no limit at all.
    if (!(o.maxSeconds > 0) || !std::isfinite(o.maxSeconds)) return "--max-seconds must be a number greater than 0";
    if (!o.partyLevel.empty() && !PartyLevels::find(o.partyLevel))
        return "unknown party level \"" + o.partyLevel + "\" (see --list-party-levels)";
    if (o.championship && !o.race.empty()) return "--championship and --race exclude each other";
    if (!o.replay.empty() && (!o.race.empty() || o.name))
        return "--replay re-runs a recorded race: it takes no --race or --name";
    // A track is required only when no other kind of run was asked for, so a new kind of run has
    // to be added to this condition or it will demand --race. --seeds is not listed because a
    // batch does need a track.
    if (!o.listTracks && !o.listPartyLevels && !o.championship && !o.verifyRecords && o.replay.empty() && o.race.empty() &&
        o.partyLevel.empty())
        return "--race TRACK is required (see --list-tracks)";
    if (o.name && o.mode != "TimeTrial") return "--name is for --mode TimeTrial";
    if (o.name && !LeaderboardSystem::composable(*o.name, LeaderboardSystem::defaultWheel(), LeaderboardSystem::kMaxLetter))
        return "--name must be 1 to " + std::to_string(LeaderboardSystem::kMaxLetter) +
               " characters from A-Z, 0-9 and space, or \"-\" (got \"" + *o.name + "\")";
    return {};
}

/// `toyracer --headless ...` into `o`. Nothing on success; otherwise the exit status
/// (0 after --help).
std::optional<int> parseHeadless(int argc, const char* const* argv, HeadlessOptions& o, std::ostream& out,
                                 std::ostream& err) {
    CLI::App app{"Runs a race without a window; human cars are driven by the autopilot.", "toyracer"};
    // Registered so that the parser accepts the flag; its value is not read, since
    // CommandLine::run has already chosen this path.
    bool headless = false;
    app.add_flag("--headless", headless, "no window, no audio device");
    app.add_option("--race", o.race, "track name (see --list-tracks) or path of a track file");
    app.add_option("--mode", o.mode, "Arcade, TimeTrial or Championship");
    app.add_option("--championship", o.championship, "drive championship N end to end (0 = the first)")->check(kDecimal);
    app.add_option("--players", o.players, "human players, 1 or 2")->check(kDecimal);
    app.add_option("--difficulty", o.difficulty, "0 Easy, 1 Medium, 2 Expert")->check(kDecimal);
    app.add_option("--laps", o.laps, "laps of the race (at least 1)")->check(kDecimal);
    app.add_option("--cars", o.cars, "cars on the grid, 1 to " + std::to_string(StartGrid::kMaxCars))->check(kDecimal);
    app.add_option("--seed", o.seed, "seed of the game's random numbers")->check(kDecimal);
    app.add_option("--max-seconds", o.maxSeconds, "stop after this much simulated race time");
    app.add_flag("--json", o.json, "print one JSON object instead of the board");
    app.add_option("--chart", o.chart, "write the race's position chart to this PNG file");
    app.add_option("--name", o.name, "time trial: save player 1's time on the track's leaderboard under this name");
    app.add_flag("--list-tracks", o.listTracks, "print the track names, one per line");
    app.add_option("--data-dir", o.dataDir, "directory of the preference store (default: kept in memory)");
    app.add_option("--party-level", o.partyLevel, "run this party level instead of a race (see --list-party-levels)");
    app.add_flag("--list-party-levels", o.listPartyLevels, "print the party level names, one per line");
    app.add_option("--record", o.record, "write the race's replay to this file");
    app.add_option("--replay", o.replay, "re-run the race recorded in this file");
    app.add_flag("--verify-records", o.verifyRecords, "re-run every stored time-trial record's replay");
    std::string seedsText;
    const CLI::Validator seedRange(
        [](std::string& text) {
            std::string error;
            BatchRange::parse(text, error);
            return error;
        },
        "FIRST..LAST");
    // needs and excludes refuse combinations during parsing. excludes looks the other options up
    // by name, so they have to be registered before the loop below runs, and an option renamed
    // above must be renamed there too.
    CLI::Option* seeds = app.add_option("--seeds", seedsText, "run the race once per seed FIRST..LAST, in parallel, and add them up")
                             ->check(seedRange);
    app.add_option("--jobs", o.jobs, "with --seeds: races at once (default: one per core)")
        ->check(kDecimal)
        ->check(CLI::Range(1, Batch::kMaxJobs))
        ->needs(seeds);
    // What belongs to one race, and the other kinds of run.
    for (const char* other : {"--seed", "--name", "--record", "--chart", "--replay", "--championship", "--party-level",
                              "--verify-records", "--list-tracks", "--list-party-levels"})
        seeds->excludes(other);
    // CallForHelp is itself a kind of ParseError, so it has to be caught first; otherwise --help
    // would end as an error with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "toyracer: " << e.what() << "\n";
        return 2;
    }
    if (seeds->count() > 0) {
        std::string ignored; // the check above has passed it
        o.seeds = BatchRange::parse(seedsText, ignored);
    }
    // A batch passes through the same tests as a single race, so a bad --laps is reported once
    // here and not by a process per seed.
    if (std::string problem = check(o); !problem.empty()) {
        err << "toyracer: " << problem << "\n";
        return 2;
    }
    return std::nullopt;
}

/// Names of the installed tracks; unreadable files are reported on `err`.
std::vector<std::string> trackNames(std::ostream& err, int& status) {
    std::vector<std::string> names;
    for (const auto& file : TrackFile::files()) {
        // The try sits inside the loop, so one unreadable file costs only its own name and the
        // rest are still listed. status is set to 1 on failure and never back to 0, so the caller
        // has to start it at 0.
        try {
            names.push_back(TrackFile::load(file).name);
        } catch (const AssetError& e) {
            err << "toyracer: " << e.what() << "\n";
            status = 1;
        }
    }
    return names;
}

/// The track `--race` names, with the race's assets read; nothing, with a message on `err`,
/// when it names no track or a file is malformed.
std::optional<TrackData> raceTrack(const std::string& race, std::ostream& err) {
    std::optional<TrackData> track;
    try {
        // Two failures reach the caller as the same empty result: a malformed file throws, while
        // an unknown name comes back empty and gets the list of known tracks in its message.
        // Reading the race assets here brings a fault in them out before a race is built.
        track = TrackFile::resolve(race);
        RaceAssets::get();
    } catch (const AssetError& e) {
        err << "toyracer: " << e.what() << "\n";
        return std::nullopt;
    }
    if (!track) {
        int ignored = 0;
        std::string known;
        for (const std::string& name : trackNames(err, ignored)) known += (known.empty() ? "" : ", ") + name;
        err << "toyracer: unknown track \"" << race << "\" (not a track name or a track file; known: " << known << ")\n";
    }
    return track;
}

/// One party level with the autopilot and the bots, and its outcome.
int runPartyLevel(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    HeadlessPartyLevel level({options.partyLevel, options.players, options.seed, options.maxSeconds, options.dataDir});
    std::string error;
    try {
        if (!level.start(error)) {
            err << "toyracer: " << error << "\n";
            return 2;
        }
    } catch (const AssetError& e) {
        err << "toyracer: " << e.what() << "\n";
        return 2;
    }
    const HeadlessPartyLevel::Report report = level.run();
    if (options.json)
        report.writeJson(out);
    else
        report.writeText(out);
    return 0;
}

/// A run's report: the board, or one JSON object.
template <class Report>
void print(const Report& report, bool json, std::ostream& out) {
    if (json)
        report.writeJson(out);
    else
        report.writeBoard(out);
}

/// Starts a headless run and prints its report.
template <class Run>
int startAndReport(Run& run, bool json, std::ostream& out, std::ostream& err) {
    std::string error;
    // run is called only after start has succeeded, and the report is printed once the run is
    // over, so a failed start writes nothing to out.
    if (!run.start(error)) {
        err << "toyracer: " << error << "\n";
        return 2;
    }
    print(run.run(), json, out);
    return 0;
}

/// A championship of the installed tracks and its report.
int runChampionship(HeadlessOptions options, std::ostream& out, std::ostream& err) {
    options.mode = PrefKeys::ModeChampionship;
    std::vector<TrackData> tracks;
    std::shared_ptr<const championshipInventory> championships;
    try {
        tracks = TrackFile::loadAll();
        championships = std::make_shared<const championshipInventory>(ChampionshipFile::load(ChampionshipFile::defaultFile(), tracks));
        RaceAssets::get();
    } catch (const AssetError& e) {
        err << "toyracer: " << e.what() << "\n";
        return 2;
    }
    HeadlessChampionship championship(options, std::move(tracks), std::move(championships));
    return startAndReport(championship, options.json, out, err);
}

// A replay is kept with the record only when the result is saved under a name and there is a
// directory to hold it. runHeadless asks twice: before the race to switch recording on, and after
// it to store the replay.
bool keepsRecordReplay(const HeadlessOptions& o) { return o.name && !o.dataDir.empty(); }

/// `--replay FILE`: the recorded race again, or exit 2 with what is wrong with the file.
int runReplay(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    try {
        RaceAssets::get();
        const ReplayRun replay = ReplayRun::open(options.replay);
        std::optional<ReplayFile> again;
        // A second recording is made only when --record asks for one. It is saved before the
        // report is printed, so a failed write ends with status 1 and no report, while a fault in
        // the replay or the assets ends with 2.
        const RaceReport report = replay.run(options.record.empty() ? nullptr : &again);
        if (again && !again->save(options.record)) {
            err << "toyracer: " << options.record << ": cannot write the replay\n";
            return 1;
        }
        print(report, options.json, out);
        return 0;
    } catch (const ReplayError& e) {
        err << "toyracer: " << e.what() << "\n";
    } catch (const AssetError& e) {
        err << "toyracer: " << e.what() << "\n";
    }
    return 2;
}

/// The listings, the party level, the championship, the record check, a replay, or the race
/// and its board or JSON.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    // The first matching kind of run wins, and check lets some combinations through:
    // --list-party-levels together with a valid --party-level prints the names and runs no level.
    if (options.listPartyLevels) {
        for (const PartyLevel& level : PartyLevels::all()) out << level.name << "\n";
        return 0;
    }
    if (!options.partyLevel.empty()) return runPartyLevel(options, out, err);
    if (options.listTracks) {
        int status = 0;
        for (const std::string& name : trackNames(err, status)) out << name << "\n";
        return status;
    }
    if (options.championship) return runChampionship(options, out, err);
    if (options.verifyRecords) return RecordVerifier::run(options.dataDir, out, err);
    if (!options.replay.empty()) return runReplay(options, out, err);
    std::optional<TrackData> track = raceTrack(options.race, err);
    if (!track) return 2;
    // Copied out because the next line moves the track into the race, and the name is needed later
    // for the fingerprint and the stored lead.
    const std::string trackName = track->name;
    HeadlessRace race(options, std::move(*track));
    // Recording is switched on before the start, so that the race is recorded from the beginning,
    // whether the replay is meant for --record, for the data directory or for both.
    if (!options.record.empty() || keepsRecordReplay(options)) {
        // A track file of its own is fingerprinted too, though only installed tracks replay.
        const std::optional<std::uint64_t> installed = TrackFingerprint::ofInstalled(trackName);
        race.record(installed ? *installed : TrackFingerprint::ofFile(options.race));
    }
    if (const int status = startAndReport(race, options.json, out, err); status != 0) return status;
    // Read before saveRecord, so that ReplayStore::keep below gets the lead as it stood before
    // this result was saved.
    const std::string leadBefore = Prefs::getString(PrefKeys::trackLead(trackName));
    std::string error;
    // The race is already reported by now, so a failure only sets status to 1 and the remaining
    // outputs are still tried: an unwritable chart does not cost the user the replay.
    int status = 0;
    if (options.name && !race.saveRecord(error)) {
        err << "toyracer: " << error << "\n";
        status = 1;
    }
    if (!options.chart.empty() && !race.writeChart(options.chart, error)) {
        err << "toyracer: " << error << "\n";
        status = 1;
    }
    const std::optional<ReplayFile> replay = race.finishRecording();
    if (replay && !options.record.empty() && !replay->save(options.record)) {
        err << "toyracer: " << options.record << ": cannot write the replay\n";
        status = 1;
    }
    // A record saved in a data directory keeps its replay there, for the ghost and the check.
    if (replay && keepsRecordReplay(options)) ReplayStore(options.dataDir).keep(*replay, leadBefore);
    return status;
}

/// Without a display: a headless race on the `--race` track or the first one, with the
/// game's data directory and log, the board on `out`.
int runHeadlessDemo(const WindowedGame::Options& o, const std::string& race, std::ostream& out, std::ostream& err) {
    // Fills HeadlessOptions by hand, without parseHeadless or check, so the fields left alone must
    // have defaults that describe a valid race. Only the data directory and the track come from
    // the command line.
    std::filesystem::path dir;
    if (!WindowedGame::openDataDir(o.dataDir, dir)) return 2;
    HeadlessOptions h;
    h.dataDir = dir.string();
    h.race = race;
    if (h.race.empty()) {
        const std::vector<std::filesystem::path> tracks = TrackFile::files();
        if (tracks.empty()) {
            err << "toyracer: no track files in " << TrackFile::defaultDir() << "\n";
            return 1;
        }
        h.race = tracks.front().string();
    }
    return runHeadless(h, out, err);
}

int runWindowed(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Toyracer: a small arcade racing game"};
    WindowedGame::Options o;
    bool demo = false;
    DemoScene::Options d;
    app.add_option("--screenshot", o.screenshotPath, "render --frames frames, save a PNG of the window and exit");
    app.add_option("--frames", o.frames, "frames to render before the screenshot (default 60)")->check(CLI::PositiveNumber);
    app.add_option("--data-dir", o.dataDir, "where the preference store and log live");
    std::string race;
    CLI::Option* raceOption = app.add_option("--race", race, "skip the menu: one race on this track (name or track file) with the stored set-up");
    CLI::Option* levelOption = app.add_option("--party-level", o.partyLevel, "open this party level at once (see --list-party-levels)");
    app.add_option("--players", o.players, "with --race or --party-level: human players, 1 or 2")->check(CLI::Range(1, 2));
    app.add_option("--cars", o.cars, "with --race: cars on the grid, 1 to " + std::to_string(StartGrid::kMaxCars))
        ->check(kDecimal)
        ->check(CLI::Range(1, StartGrid::kMaxCars))
        ->needs(raceOption);
    app.add_option("--seed", o.seed, "with --party-level: seed of the game's random numbers")->check(kDecimal);
    app.add_option("--ads-latency", o.adsLatency, "seconds a simulated ad takes to load")->check(CLI::NonNegativeNumber);
    app.add_option("--ads-fail-rate", o.adsFailRate, "share of simulated ad loads that fail")->check(CLI::Range(0.0, 1.0));
    app.add_flag("--party", o.party, "start at the party game's intro instead of the race game")
        ->excludes(raceOption)
        ->excludes(levelOption);
    app.add_flag("--demo", demo, "the presentation demo scene instead of the game");
    app.add_option("--viewports", d.viewports, "demo: 1 camera, or 2 side by side")->check(CLI::Range(1, 2));
    app.add_option("--quality", d.qualityLevel, "demo: quality level to run at (0 Low, 1 Medium, 2 High)")->check(CLI::Range(0, 2));
    app.add_option("--frame-times", o.frameTimesPath,
                   "write every frame's times and quality level to FILE (CSV) and print statistics at exit (demo: with vsync off)");
    app.add_option("--frame-budget", o.frameBudgetMs,
                   "ms of work per frame the game lowers the quality drawn to hold (default: the frame interval); 0: off")
        ->check(CLI::Range(0.0, 1000.0));
    std::string window;
    const CLI::Validator windowSize(
        [](std::string& v) {
            const ScreenSize min = WindowedGame::kMinWindow;
            const std::string max = std::to_string(WindowedGame::kMaxWindowSide);
            return WindowedGame::parseWindowSize(v) ? std::string()
                                                    : "must be WIDTHxHEIGHT from " + std::to_string(min.width) + "x" +
                                                          std::to_string(min.height) + " to " + max + "x" + max +
                                                          " (got \"" + v + "\")";
        },
        "WxH");
    app.add_option("--window", window, "open a window of WIDTHxHEIGHT pixels instead of the stored size")->check(windowSize);
    app.add_flag("--fullscreen", o.fullScreen, "full screen, at --window's size, the stored one or the display's own");
    app.add_option("--max-fps", o.maxFps, "frames per second to hold (default 60); 0: no cap, no vsync")
        ->check(CLI::Range(0, 1000));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error itself. CLI11 has its own numbers for the kinds of
        // error, and they are folded into 2 so that a caller sees one value for bad arguments;
        // help stays 0.
        return app.exit(e, out, err) == 0 ? 0 : 2;
    }
    o.window = WindowedGame::parseWindowSize(window);
    d.frameTimesPath = o.frameTimesPath;
    if (!o.screenshotPath.empty() && o.frames <= 0) o.frames = 60;
    // The assignment sits inside the condition so that raceTrack runs only for a given --race; it
    // has already written the message when it returns nothing.
    if (!race.empty() && !(o.race = raceTrack(race, err))) return 2;
    if (!o.partyLevel.empty() && !PartyLevels::find(o.partyLevel)) {
        err << "toyracer: unknown party level \"" << o.partyLevel << "\" (see --list-party-levels)\n";
        return 2;
    }

    // Comes after the arguments are checked, so an unknown track or level ends with 2 with or
    // without a display. It also precedes --demo, which therefore ends in the headless race too. A
    // screenshot needs a real window, so it is refused rather than replaced.
    if (!displayAvailable()) {
        if (!o.screenshotPath.empty()) {
            err << "toyracer: --screenshot needs a display (try xvfb-run)\n";
            return 1;
        }
        out << "No display: running the headless demo race instead of the window.\n";
        return runHeadlessDemo(o, race, out, err);
    }
    if (demo) {
        d.screenshotPath = o.screenshotPath;
        d.frames = o.frames;
        return DemoScene::run(d);
    }
    return WindowedGame::run(o);
}

/// `--seeds`: the race once per seed, each a run of this program of its own.
int runBatch(const HeadlessOptions& options, int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // The track is loaded and thrown away, just to report an unknown name or a malformed file once
    // instead of once per seed.
    if (!raceTrack(options.race, err)) return 2;
    Batch::Settings s;
    // On Linux this link names the executable now running, so the runs use the same program
    // however it was started, without a search of PATH.
    s.program = "/proc/self/exe";
    s.raceArgs = Batch::raceArguments(argc, argv);
    s.seeds = *options.seeds;
    s.jobs = options.jobs.value_or(Batch::cores());
    s.dataDir = options.dataDir;
    s.json = options.json;
    // Progress is redrawn only when err is the real standard error and that is a terminal; a
    // string stream or a redirected file gets no redrawing.
    s.redrawProgress = &err == &std::cerr && isatty(STDERR_FILENO);
    return Batch::run(s, out, err);
}
} // namespace

int CommandLine::run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // The listing flags work without --headless. The choice comes before parsing because the two
    // modes accept different options; --seeds alone therefore goes to runWindowed, which does not
    // know it.
    if (hasArg(argc, argv, "--headless") || hasArg(argc, argv, "--list-tracks") ||
        hasArg(argc, argv, "--list-party-levels")) {
        HeadlessOptions options;
        // A value here is the final exit status, 0 for help included; no value means the options
        // are ready. seeds has to be tested before runHeadless, which does not look at it and
        // would run a single race.
        if (std::optional<int> exit = parseHeadless(argc, argv, options, out, err)) return *exit;
        if (options.seeds) return runBatch(options, argc, argv, out, err);
        return runHeadless(options, out, err);
    }
    return runWindowed(argc, argv, out, err);
}
