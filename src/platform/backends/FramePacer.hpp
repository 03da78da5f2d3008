#pragma once
#include <vector>

/// When the main loop's next frame may start. Vertical sync paces the loop where the
/// display honours it. Where it is asked for but swaps come back early (virtual displays,
/// some drivers), the pacer notices from the frame intervals and from then on holds the
/// rate itself, as it does when vertical sync is off and a target rate is set. A pure
/// computation on the times it is given; the caller sleeps.
class FramePacer {
public:
    struct Settings {
        bool vsync = false;        ///< a swap interval is asked for
        bool vsyncRefused = false; ///< the driver would not set it: ignored from the start
        int vsyncCount = 1;        ///< display refreshes per frame with vsync
        int refreshRate = 0;       ///< Hz of the display; 0 when unknown (taken as 60)
        int targetFrameRate = -1;  ///< frames per second to hold; -1: the vsync rate
        bool operator==(const Settings&) const = default;
    };
    /// Frames measured before vsync is judged, and the share of its interval below which
    /// frames come too fast for the swaps to have waited.
    static constexpr int kSampleFrames = 30;
    static constexpr double kHonouredShare = 0.75;

    /// A frame was presented at `now` (seconds on a steady clock). Returns when the next
    /// one should start: `now` to start at once. A late frame starts the next one at once
    /// and is not made up for with a burst of short frames.
    double next(double now, const Settings& settings);
    /// Vsync is asked for, taken by the driver, and nothing has shown it to be ignored.
    bool vsyncHonoured() const { return settings_.vsync && !settings_.vsyncRefused && !vsyncIgnored_; }
    /// Seconds between frame starts that the pacer holds; 0 while vsync or nothing paces.
    double interval() const;
    /// Seconds a frame may take: the interval held, else the display's refresh (1/60 s when
    /// unknown), the budget a frame's work is held to.
    double goal() const;
    /// The game's part of a frame (s) that took `beforeSwap` up to its swap and `swap` in it,
    /// judged before next() for that frame: the swap counts where vsync is not trusted to
    /// wait in it; where vsync paces, a frame that missed its refresh counts whole, so work
    /// the processor does not see (the graphics card's) shows there.
    double work(double beforeSwap, double swap) const;

private:
    Settings settings_;
    bool started_ = false;
    bool vsyncIgnored_ = false;
    double last_ = 0; ///< when the last frame was presented
    double due_ = 0;  ///< when the current frame was due to start
    std::vector<double> sample_;
};
