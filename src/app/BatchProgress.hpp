#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

/// The progress line of a batch on stderr, "races 37/200, 12.4 s": on a terminal one line
/// redrawn in place a few times a second, otherwise a new line at most every few seconds,
/// so that a log file gets a trace of the run and not a flood.
class BatchProgress {
public:
    /// Seconds between two updates: of the redrawn line, and of the written lines.
    static constexpr double kRedrawSeconds = 0.2;
    static constexpr double kLineSeconds = 5;

    BatchProgress(std::ostream& err, std::size_t total, bool redraw);

    /// The races done (and failed among them) `seconds` after the start; shown when the
    /// last update is old enough.
    void update(std::size_t done, std::size_t failed, double seconds);
    /// The last state, shown whatever the time unless it is on screen already, and the line ended.
    void finish(std::size_t done, std::size_t failed, double seconds);

private:
    void show(std::size_t done, std::size_t failed, double seconds);

    std::ostream& err_;
    std::size_t total_;
    bool redraw_;
    double shownAt_ = 0;
    bool shown_ = false;
    std::size_t shownDone_ = 0, shownFailed_ = 0;
};
