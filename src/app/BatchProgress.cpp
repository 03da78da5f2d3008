/*
 * Limits how often progress is written by comparing the caller's elapsed seconds with those of the
 * last line shown; it has no clock of its own. update() may drop a state, so finish() has to come
 * last.
 */
#include "app/BatchProgress.hpp"
#include <cstdio>
#include <ostream>

BatchProgress::BatchProgress(std::ostream& err, std::size_t total, bool redraw)
    : err_(err), total_(total), redraw_(redraw) {}

void BatchProgress::update(std::size_t done, std::size_t failed, double seconds) {
    // The first update passes whatever its time, since nothing is shown yet.
    if (shown_ && seconds - shownAt_ < (redraw_ ? kRedrawSeconds : kLineSeconds)) return;
    show(done, failed, seconds);
}

void BatchProgress::finish(std::size_t done, std::size_t failed, double seconds) {
    // A redrawn line is repeated for its final time; a written one only when its counts changed.
    if (redraw_ || !shown_ || done != shownDone_ || failed != shownFailed_) show(done, failed, seconds);
    if (redraw_) err_ << "\n";
    err_.flush();
}

void BatchProgress::show(std::size_t done, std::size_t failed, double seconds) {
    char line[96];
    const std::string failures = failed ? ", " + std::to_string(failed) + " failed" : "";
    std::snprintf(line, sizeof line, "races %zu/%zu%s, %.1f s", done, total_, failures.c_str(), seconds);
    // The counts and the time only grow, so a redrawn line covers the one before it.
    if (redraw_)
        err_ << "\r" << line;
    else
        err_ << line << "\n";
    err_.flush();
    shownAt_ = seconds;
    shownDone_ = done;
    shownFailed_ = failed;
    shown_ = true;
}
