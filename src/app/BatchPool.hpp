#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

/// Runs a program many times over, at most `jobs` copies at once, each a child process of
/// its own: all it prints on stdout is kept, and the end of what it prints on stderr for the
/// message of a failure. SIGINT or SIGTERM during run() kills every running child; a child
/// also dies with this process, however that ends.
class BatchPool {
public:
    /// How much of a child's stderr is kept: its last lines, enough to say what went wrong.
    static constexpr std::size_t kErrTail = 4096;

    struct Outcome {
        int status = 0;      ///< exit status; 0 when a signal ended it
        int signal = 0;      ///< the signal that ended it, or 0
        std::string out;     ///< everything it printed on stdout
        std::string errTail; ///< the last kErrTail bytes it printed on stderr
        std::string startError; ///< why it could not be started, or empty
        bool ok() const { return startError.empty() && signal == 0 && status == 0; }
        /// What went wrong, one line: the status or signal and the last line of stderr.
        std::string failure() const;
    };

    BatchPool(std::string program, int jobs);

    /// Runs children 0 … count − 1 in that order, child i with the arguments `argsOf(i)`
    /// (argv[0] first; a std::runtime_error it throws is the child's startError instead);
    /// `done(i, outcome)` as each ends, in the order they end, and `idle()`
    /// about ten times a second. False when SIGINT or SIGTERM cut it short: the running
    /// children are then killed and reaped, and the rest never started.
    bool run(std::size_t count, const std::function<std::vector<std::string>(std::size_t)>& argsOf,
             const std::function<void(std::size_t, Outcome)>& done, const std::function<void()>& idle);

private:
    struct Child;
    bool launch(std::size_t index, std::vector<std::string> args, Child& child) const;

    std::string program_;
    std::size_t jobs_;
};
