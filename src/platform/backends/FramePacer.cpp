/*
 * Turns the times at which frames were presented into start times for the next ones. next() takes
 * over the settings, judges from a run of measured intervals whether swaps wait for the display,
 * and advances a schedule by interval(). goal() and work() read the same stored settings and
 * verdict, so they answer for the latest next() call.
 */
#include "platform/backends/FramePacer.hpp"
#include <algorithm>

namespace {
constexpr int kUnknownRefresh = 60;
/// A frame whose swap came back this far into a second refresh missed the first.
constexpr double kMissedShare = 1.5;

double vsyncInterval(const FramePacer::Settings& s) {
    const int hz = s.refreshRate > 0 ? s.refreshRate : kUnknownRefresh;
    return std::max(s.vsyncCount, 1) / static_cast<double>(hz);
}
} // namespace

double FramePacer::interval() const {
    if (vsyncHonoured()) return 0;
    if (settings_.targetFrameRate > 0) return 1.0 / settings_.targetFrameRate;
    return settings_.vsync ? vsyncInterval(settings_) : 0;
}

double FramePacer::goal() const {
    const double held = interval();
    return held > 0 ? held : vsyncInterval(settings_);
}

double FramePacer::work(double beforeSwap, double swap) const {
    const double whole = beforeSwap + swap;
    // At 60 Hz and one refresh per frame the limit is 25 ms: a 20 ms total counts as beforeSwap, a
    // 26 ms total counts whole.
    if (!vsyncHonoured() || whole > kMissedShare * vsyncInterval(settings_)) return whole;
    return beforeSwap;
}

double FramePacer::next(double now, const Settings& settings) {
    if (!started_ || !(settings == settings_)) {
        const bool vsyncChanged = !started_ || settings.vsync != settings_.vsync ||
                                  settings.vsyncRefused != settings_.vsyncRefused ||
                                  settings.vsyncCount != settings_.vsyncCount ||
                                  settings.refreshRate != settings_.refreshRate;
        settings_ = settings;
        // A new target rate alone keeps the verdict and the samples; these four values change what
        // the samples are measured against.
        if (vsyncChanged) {
            vsyncIgnored_ = false;
            sample_.clear();
        }
        if (!started_) last_ = due_ = now;
        started_ = true;
    } else if (vsyncHonoured()) {
        // Swaps that waited for the display are never much shorter than its refresh; a
        // run of short ones means the waiting is not done.
        sample_.push_back(now - last_);
        if (static_cast<int>(sample_.size()) == kSampleFrames) {
            // The median keeps a few hitches from deciding. At 60 Hz it must fall below 12.5 ms
            // for vsync to count as ignored.
            std::nth_element(sample_.begin(), sample_.begin() + kSampleFrames / 2, sample_.end());
            vsyncIgnored_ = sample_[kSampleFrames / 2] < kHonouredShare * vsyncInterval(settings_);
            sample_.clear();
        }
    }
    last_ = now;
    const double step = interval();
    if (step <= 0) return due_ = now;
    // Stepping from due_ keeps late wake-ups from adding up. With a 10 ms step and due_ at 100,
    // now = 104 gives 110, but now = 125 gives 125.
    due_ = std::max(due_ + step, now);
    return due_;
}
