#pragma once
#include <string>
#include <vector>

/// Frame times of a windowed run, for `--frame-times`: the interval from one frame's start
/// to the next (what the player sees) and the work of each frame (its share of that
/// interval before the pacer's sleep), in milliseconds.
class FrameStats {
public:
    void add(double intervalMs, double workMs);
    std::size_t count() const { return interval_.size(); }

    struct Summary {
        double median = 0, mean = 0, p95 = 0, max = 0;
    };
    Summary interval() const { return summarise(interval_); }
    Summary work() const { return summarise(work_); }
    /// "N frames, F fps: interval median … ms, mean, p95, max; work median … ms, p95"; the
    /// rate is that of the mean interval.
    std::string text() const;

private:
    static Summary summarise(std::vector<double> v);
    std::vector<double> interval_, work_;
};
