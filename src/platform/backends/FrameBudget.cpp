#include "platform/backends/FrameBudget.hpp"
#include <algorithm>
#include <cmath>
#include <cstdio>

std::string FrameBudget::Step::text(double percentile) const {
    char line[160];
    std::snprintf(line, sizeof line, "quality %s to %d: frame p%d %.1f ms %s budget %.1f ms", to < from ? "down" : "up", to,
                  static_cast<int>(std::lround(percentile * 100)), workMs, to < from ? "over" : "within", budgetMs);
    return line;
}

FrameBudget::FrameBudget(int ceiling) : FrameBudget(ceiling, Settings{}) {}

FrameBudget::FrameBudget(int ceiling, Settings settings)
    : settings_(settings), ceiling_(std::max(ceiling, 0)), level_(ceiling_), upAfter_(settings.upAfterSeconds) {}

FrameBudget::Cost& FrameBudget::cost(int level) {
    if (static_cast<int>(cost_.size()) <= level) cost_.resize(static_cast<std::size_t>(level) + 1);
    return cost_[static_cast<std::size_t>(level)];
}

void FrameBudget::setCeiling(int level) {
    level = std::max(level, 0);
    if (level == ceiling_) return;
    // A new choice is the player's to see: it is tried as it is, from a fresh start.
    ceiling_ = level_ = level;
    upAfter_ = settings_.upAfterSeconds;
    upAt_.reset();
    workBeforeStep_.reset();
    restart();
}

void FrameBudget::restart() {
    started_ = false;
    window_.clear();
    roomSince_.reset();
}

double FrameBudget::windowWork() const {
    std::vector<double> work;
    work.reserve(window_.size());
    for (const Sample& s : window_) work.push_back(s.workMs);
    const auto at = work.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(work.size() - 1) * settings_.percentile);
    std::nth_element(work.begin(), at, work.end());
    return *at;
}

bool FrameBudget::roomAbove(double now, double workMs) {
    if (level_ >= ceiling_ || workMs > settings_.roomShare * settings_.budgetMs) return false;
    // A cost seen long ago may have come from a passing load: it is tried again, the later
    // the more often it has failed.
    const Cost& c = cost(level_ + 1);
    const double memory = settings_.costMemorySeconds * upAfter_ / settings_.upAfterSeconds;
    const bool known = c.ratio > 0 && now - c.seenAt < memory;
    return !known || workMs * c.ratio <= settings_.fitShare * settings_.budgetMs;
}

FrameBudget::Step FrameBudget::change(int to, double workMs) {
    const Step step{level_, to, workMs, settings_.budgetMs};
    workBeforeStep_ = workMs;
    levelBeforeStep_ = level_;
    level_ = to;
    restart();
    return step;
}

std::optional<FrameBudget::Step> FrameBudget::add(double now, double workMs) {
    if (!started_) {
        since_ = now;
        started_ = true;
    }
    window_.push_back({now, workMs});
    while (static_cast<int>(window_.size()) > settings_.minFrames && window_.front().at < now - settings_.windowSeconds)
        window_.pop_front();
    // The window holds only frames of the level in force, and enough of them.
    if (now - since_ < settings_.windowSeconds || static_cast<int>(window_.size()) < settings_.minFrames) return std::nullopt;

    const double work = windowWork();
    if (workBeforeStep_ && *workBeforeStep_ > 0 && work > 0) {
        // The first window after a step says what the level above costs against the one below.
        const bool wentUp = level_ > levelBeforeStep_;
        const double ratio = wentUp ? work / *workBeforeStep_ : *workBeforeStep_ / work;
        cost(std::max(level_, levelBeforeStep_)) = {std::max(ratio, 1.0), now};
    }
    workBeforeStep_.reset();
    if (upAt_ && now - *upAt_ >= settings_.heldSeconds) {
        upAt_.reset();
        upAfter_ = settings_.upAfterSeconds;
    }
    if (work > settings_.budgetMs) {
        roomSince_.reset();
        if (level_ == 0) return std::nullopt;
        if (upAt_) {
            // The step up did not hold: the next one waits longer.
            upAfter_ = std::min(upAfter_ * 2, settings_.maxUpAfterSeconds);
            upAt_.reset();
        }
        return change(level_ - 1, work);
    }
    if (!roomAbove(now, work)) {
        roomSince_.reset();
        return std::nullopt;
    }
    if (!roomSince_) roomSince_ = now;
    if (now - *roomSince_ < upAfter_) return std::nullopt;
    upAt_ = now;
    return change(level_ + 1, work);
}
