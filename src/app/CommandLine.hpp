#pragma once
#include <iosfwd>

/// The command line of `toyracer`: picks the run (headless race or track list, demo,
/// game in a window, or the headless demo race when there is no display) and parses its
/// options; bad arguments end with status 2 and a message naming the argument.
class CommandLine {
public:
    /// Runs what the arguments ask for and returns the exit status. Board, JSON, listing
    /// and help go to `out`, messages to `err`.
    static int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};
