/*
 * Turns the command line into a HeadlessOptions and decides whether the program goes on. parse()
 * has CLI11 fill the fields of `out`, then check() tests ranges and combinations and reports the
 * first problem it meets. The result is an exit code when there is nothing left to run (0 after
 * help, 2 after bad input), and nullopt when the caller should continue.
 */
#include "app/HeadlessOptions.hpp"
#include <CLI/CLI.hpp>
#include <ostream>
#include "content/StartGrid.hpp"

namespace {
/// A clear message for a value outside its range; empty when it is fine.
std::string check(const HeadlessOptions& o) {
    if (o.players != 1 && o.players != 2) return "--players must be 1 or 2 (got " + std::to_string(o.players) + ")";
    if (o.laps < 1) return "--laps must be at least 1 (got " + std::to_string(o.laps) + ")";
    if (o.difficulty < 0 || o.difficulty > 2)
        return "--difficulty must be 0, 1 or 2 (got " + std::to_string(o.difficulty) + ")";
    if (o.cars < 1 || o.cars > StartGrid::kMaxCars)
        return "--cars must be 1 … " + std::to_string(StartGrid::kMaxCars) + " (got " + std::to_string(o.cars) + ")";
    // Both counts are in range by now, so this tests them together: 2 players need at least 2
    // cars.
    if (o.cars < o.players) return "--cars must be at least --players";
    if (o.mode != "Arcade" && o.mode != "TimeTrial" && o.mode != "Championship")
        return "--mode must be Arcade, TimeTrial or Championship (got \"" + o.mode + "\")";
    if (o.mode == "TimeTrial" && o.players != 1) return "--mode TimeTrial is for one player";
    // The negated test refuses NaN as well, which `maxSeconds <= 0` would let through.
    if (!(o.maxSeconds > 0)) return "--max-seconds must be greater than 0";
    if (!o.listTracks && o.race.empty()) return "--race TRACK is required (see --list-tracks)";
    return {};
}
} // namespace

std::optional<int> HeadlessOptions::parse(int argc, const char* const* argv, HeadlessOptions& out, std::ostream& msg,
                                          std::ostream& err) {
    CLI::App app{"Runs a race without a window; human cars are driven by the autopilot.", "toyracer"};
    bool headless = false;
    app.add_flag("--headless", headless, "no window, no audio device");
    // Options are bound to the fields by reference, so one left off the command line keeps the
    // default it had in `out`.
    app.add_option("--race", out.race, "track name (see --list-tracks) or path of a track file");
    app.add_option("--mode", out.mode, "Arcade, TimeTrial or Championship");
    app.add_option("--players", out.players, "human players, 1 or 2");
    app.add_option("--difficulty", out.difficulty, "0 Easy, 1 Medium, 2 Expert");
    app.add_option("--laps", out.laps, "laps of the race (at least 1)");
    app.add_option("--cars", out.cars, "cars on the grid, 1 to " + std::to_string(StartGrid::kMaxCars));
    app.add_option("--seed", out.seed, "seed of the game's random numbers");
    app.add_option("--max-seconds", out.maxSeconds, "stop after this much simulated race time");
    app.add_flag("--json", out.json, "print one JSON object instead of the board");
    app.add_flag("--list-tracks", out.listTracks, "print the track names, one per line");
    app.add_option("--data-dir", out.dataDir, "directory of the preference store (default: kept in memory)");
    try {
        // CallForHelp is itself a ParseError, so its handler must come first; otherwise asking for
        // help would print an error and return 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        msg << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "toyracer: " << e.what() << "\n";
        return 2;
    }
    if (std::string problem = check(out); !problem.empty()) {
        err << "toyracer: " << problem << "\n";
        return 2;
    }
    return std::nullopt;
}
