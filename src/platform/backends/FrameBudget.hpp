#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

/// Holds the frame's work within a budget by stepping a quality level between 0 and a
/// ceiling (the level the player chose). It judges the frames of a sliding window by a high
/// percentile, so one slow frame (a scene load) moves nothing: a window over budget steps
/// one level down; a level that has had room for a while steps one up. It learns what each
/// step costs from the windows on either side of it and, for a while, does not step up where
/// the level above would not fit; after a step up that had to be taken back it waits twice
/// as long for the next, and trusts what it saw twice as long. A pure computation on the times it is given; the caller applies
/// the level.
class FrameBudget {
public:
    struct Settings {
        double budgetMs = 1000.0 / 60; ///< work per frame to hold to (ms)
        double windowSeconds = 1.0;    ///< frames judged together (s), at least minFrames of them
        int minFrames = 8;
        double percentile = 0.9;         ///< [0, 1] of the window's work that is judged
        double roomShare = 0.75;         ///< [0, 1] of the budget a window may use and count as room
        double fitShare = 0.9;           ///< [0, 1] of the budget the level above is expected to use at most
        double upAfterSeconds = 3.0;     ///< room for this long before a step up (s)
        double heldSeconds = 10.0;       ///< a step up that lasts this long has held (s)
        double maxUpAfterSeconds = 60.0; ///< the longest wait the doubling comes to (s)
        /// How long a seen step cost holds a step up back (s), twice as long after each step
        /// up that had to be taken back, as the wait before one is.
        double costMemorySeconds = 20.0;
    };
    /// A change of level and the window that caused it.
    struct Step {
        int from = 0, to = 0;
        double workMs = 0;   ///< the window's percentile work
        double budgetMs = 0;
        /// "quality down to 1: frame p90 21.3 ms over budget 16.7 ms" or "quality up to 2: frame
        /// p90 9.1 ms within budget 16.7 ms".
        std::string text(double percentile) const;
    };

    explicit FrameBudget(int ceiling);
    FrameBudget(int ceiling, Settings settings);

    /// A frame that ended at `now` (seconds on a steady clock) and worked `workMs`. Returns
    /// the step it brought about, if any; the next frames run at level().
    std::optional<Step> add(double now, double workMs);
    /// The level the player chose: the governor starts over from it when it changes.
    void setCeiling(int level);
    void setBudget(double ms) { settings_.budgetMs = ms; }
    int level() const { return level_; }
    int ceiling() const { return ceiling_; }
    const Settings& settings() const { return settings_; }

private:
    struct Sample {
        double at, workMs;
    };
    double windowWork() const;
    /// Work at a level over work at the level below, and when that was seen.
    struct Cost {
        double ratio = 0, seenAt = 0;
    };
    bool roomAbove(double now, double workMs);
    Step change(int to, double workMs);
    void restart();
    Cost& cost(int level);

    Settings settings_;
    int ceiling_;
    int level_;
    std::deque<Sample> window_;
    double since_ = 0;                    ///< when the window began (level change or restart)
    bool started_ = false;                ///< since_ is set
    std::optional<double> roomSince_;     ///< since when every window has had room
    std::optional<double> upAt_;          ///< the last step up, until it has held
    double upAfter_;                      ///< the wait in force before a step up
    std::optional<double> workBeforeStep_; ///< the window that made the last step, until one at the new level is judged
    int levelBeforeStep_ = 0;
    std::vector<Cost> cost_; ///< by the upper level of the step; ratio 0: not seen

};
