#pragma once
#include <iosfwd>
#include <string>
#include <vector>
#include "app/BatchRange.hpp"

/// `--seeds FIRST..LAST`: the race of the command line once per seed, each in a process of
/// its own running this program as a single race with `--seed S --json` (nothing of one race
/// can reach another: the game keeps process-wide state), at most `jobs` at once, and then one
/// report of them all.
class Batch {
public:
    /// Most races at once: two pipes each must stay well inside a process's open files.
    static constexpr int kMaxJobs = 256;

    struct Settings {
        std::string program;               ///< what each race runs: this program
        std::vector<std::string> raceArgs; ///< every race's arguments, argv[0] first (see raceArguments)
        BatchRange seeds;
        int jobs = 1;
        /// The data directory whose store every race starts from, each on a copy of its own;
        /// empty: every race on an empty store in memory, as a single race without one.
        std::string dataDir;
        bool json = false;
        bool redrawProgress = false; ///< stderr is a terminal: the progress line is redrawn in place
    };

    /// Runs the races and prints the report on `out` (JSON or a table), the progress line and
    /// problems on `err`. 0 when every race printed its board, 1 when one did not (it is
    /// named in the report), 130 when SIGINT or SIGTERM stopped the batch (nothing on `out`).
    static int run(const Settings& settings, std::ostream& out, std::ostream& err);

    /// The command line without the options the batch handles itself (--seeds, --jobs,
    /// --data-dir, --json): what every race is given, before its seed and store.
    static std::vector<std::string> raceArguments(int argc, const char* const* argv);

    /// The cores this process may run on.
    static int cores();
};
