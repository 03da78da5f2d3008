/*
 * Drives a FramePacer through simulated frames, with times held in plain doubles, so nothing
 * sleeps and the results repeat exactly. A helper loop feeds the pacer the moment each swap
 * returned and takes back the start of the next frame, and the tests compare the gaps between
 * those starts with the expected rate. The pacer keeps state between calls: it judges from a first
 * run of frames whether vsync really waits, so tests of settled behaviour must first run past that
 * sample.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "platform/backends/FramePacer.hpp"

namespace {
using Settings = FramePacer::Settings;

/// A main loop on a made-up clock: each frame works `work` seconds, then its swap returns
/// at once, or at the next display refresh when `swapWaits`; the pacer says when the next
/// frame starts. Returns the start time of every frame.
std::vector<double> loop(FramePacer& pacer, const Settings& s, double work, int frames, bool swapWaits = false,
                         double start = 0) {
    // A rate of 0 counts as 60 Hz, and a vsyncCount below 1 counts as 1. With 60 Hz and a count of
    // 2 the swap returns every 2/60 s.
    const double refresh = 1.0 / (s.refreshRate > 0 ? s.refreshRate : 60) * std::max(s.vsyncCount, 1);
    std::vector<double> starts;
    double now = start;
    for (int i = 0; i < frames; ++i) {
        starts.push_back(now);
        double presented = now + work;
        // Rounds up to the next refresh strictly after the work ends: at 60 Hz, work ending at
        // 0.002 s gives 0 + 1 periods, so 0.0167 s.
        if (swapWaits) presented = (static_cast<long>(presented / refresh) + 1) * refresh;
        // The next frame cannot start before this one was presented, even if the pacer names an
        // earlier time.
        now = std::max(pacer.next(presented, s), presented);
    }
    return starts;
}

// Gaps between neighbouring starts, the first being the one that ends at index `from`. A `from` of
// 0 is raised to 1, because the first start has no predecessor.
std::vector<double> intervals(const std::vector<double>& starts, std::size_t from = 1) {
    std::vector<double> out;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < starts.size(); ++i) out.push_back(starts[i] - starts[i - 1]);
    return out;
}
} // namespace

TEST(FramePacer, HoldsTheRateWhereNothingElseDoesAndStandsAsideWhereVsyncWaits) {
    struct Case {
        const char* what;
        Settings settings;
        double work;
        bool swapWaits;
        double interval; // between frame starts once settled; 0: as fast as the work allows
    };
    // Settings read in order: vsync wanted, vsync refused by the driver, vsyncCount, refreshRate
    // (0 when unknown), target rate (-1 for none).
    const Case cases[] = {
        {"vsync off, no target: flat out", {false, false, 1, 0, -1}, 0.002, false, 0.002},
        {"vsync off, target 60", {false, false, 1, 0, 60}, 0.002, false, 1.0 / 60},
        {"vsync off, target 30", {false, false, 1, 144, 30}, 0.002, false, 1.0 / 30},
        {"vsync refused by the driver", {true, true, 1, 0, -1}, 0.002, false, 1.0 / 60},
        {"vsync refused, target 50", {true, true, 1, 60, 50}, 0.002, false, 1.0 / 50},
        {"vsync waits at 60 Hz", {true, false, 1, 60, 60}, 0.002, true, 1.0 / 60},
        {"vsync waits at 144 Hz: the display paces", {true, false, 1, 144, 60}, 0.002, true, 1.0 / 144},
        {"vsync every second blank", {true, false, 2, 60, -1}, 0.002, true, 2.0 / 60},
        {"frames slower than the display", {true, false, 1, 60, 60}, 0.040, false, 0.040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer;
        const std::vector<double> starts = loop(pacer, c.settings, c.work, 200, c.swapWaits);
        // Skips the frames in which the pacer still trusts vsync, and the changeover after them,
        // since their gaps may differ from the settled one.
        for (double dt : intervals(starts, FramePacer::kSampleFrames + 2)) ASSERT_NEAR(dt, c.interval, 1e-9);
    }
}

TEST(FramePacer, NoticesVsyncThatDoesNotWaitAndHoldsItsRateFromThen) {
    FramePacer pacer;
    const Settings vsync{true, false, 1, 0, -1};
    const std::vector<double> starts = loop(pacer, vsync, 0.003, 100);
    EXPECT_FALSE(pacer.vsyncHonoured());
    EXPECT_NEAR(pacer.interval(), 1.0 / 60, 1e-12);
    // Trusted while the first sample is taken, then held at the refresh rate.
    const std::vector<double> dt = intervals(starts);
    // The gaps at indexes kSampleFrames - 1 and kSampleFrames are checked by neither loop, which
    // leaves the exact frame of the changeover open.
    for (int i = 0; i < FramePacer::kSampleFrames - 1; ++i) EXPECT_NEAR(dt[i], 0.003, 1e-9) << i;
    for (std::size_t i = FramePacer::kSampleFrames + 1; i < dt.size(); ++i) EXPECT_NEAR(dt[i], 1.0 / 60, 1e-9) << i;

    // Asked again (vsync switched off and on), it is trusted until it shows the same.
    loop(pacer, {false, false, 1, 0, -1}, 0.003, 2, false, starts.back() + 1);
    // Two frames are too few to judge vsync again, so the earlier verdict must have been dropped
    // by the switch off and on. Starting 1 s and 2 s later keeps the clock running forwards across
    // the three loops.
    loop(pacer, vsync, 0.003, 2, false, starts.back() + 2);
    EXPECT_TRUE(pacer.vsyncHonoured());
    EXPECT_EQ(pacer.interval(), 0);
}

TEST(FramePacer, VsyncThatWaitsIsTrustedForGood) {
    FramePacer pacer;
    loop(pacer, {true, false, 1, 60, 60}, 0.004, 10 * FramePacer::kSampleFrames, true);
    EXPECT_TRUE(pacer.vsyncHonoured());
    // An interval of 0 means the pacer adds no wait of its own and the display sets the rate.
    EXPECT_EQ(pacer.interval(), 0);
}

TEST(FramePacer, ALateFrameStartsTheNextAtOnceWithoutABurstAfter) {
    FramePacer pacer;
    const Settings s{false, false, 1, 0, 60};
    double now = 0;
    // A few frames on time first, so that there is a running schedule for the late frame to miss.
    for (int i = 0; i < 5; ++i) now = pacer.next(now + 0.002, s);
    const double lateStart = now;
    const double presented = lateStart + 0.050; // three frames' worth of work
    const double next = pacer.next(presented, s);
    EXPECT_EQ(next, presented) << "no sleep after a late frame";
    // Had the old schedule been kept, the following frames would already be due and would start
    // back to back to catch up.
    EXPECT_NEAR(pacer.next(next + 0.002, s) - next, 1.0 / 60, 1e-12) << "the schedule starts again from there";
}

TEST(FramePacer, AFramesWorkLeavesOutOnlyAWaitForTheDisplay) {
    struct Case {
        const char* what;
        Settings settings;
        bool swapWaits; // the pacer has seen vsync wait
        double beforeSwap, swap, work;
        double goal;
    };
    // Where vsync paces, the swap is left out only if the whole frame fits the refresh: 4 + 12.6 =
    // 16.6 ms is under 16.7 ms, so the work is 4 ms, but 4 + 29 = 33 ms missed it and counts in
    // full.
    const Case cases[] = {
        {"vsync off: the swap is drawing", {false, false, 1, 60, 60}, false, 0.004, 0.009, 0.013, 1.0 / 60},
        {"vsync ignored: likewise", {true, false, 1, 60, 60}, false, 0.004, 0.009, 0.013, 1.0 / 60},
        {"vsync paces: the swap is the wait", {true, false, 1, 60, 60}, true, 0.004, 0.0126, 0.004, 1.0 / 60},
        {"vsync paces, refresh missed: the whole frame", {true, false, 1, 60, 60}, true, 0.004, 0.029, 0.033, 1.0 / 60},
        {"vsync at 144 Hz", {true, false, 1, 144, -1}, true, 0.002, 0.004, 0.002, 1.0 / 144},
        {"flat out, rate unknown", {false, false, 1, 0, -1}, false, 0.002, 0.001, 0.003, 1.0 / 60},
        {"held at 30", {false, false, 1, 144, 30}, false, 0.002, 0.001, 0.003, 1.0 / 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer;
        // Two samples' worth of frames let the pacer reach its verdict on vsync, which work() then
        // depends on.
        loop(pacer, c.settings, 0.002, 2 * FramePacer::kSampleFrames, c.swapWaits);
        ASSERT_EQ(pacer.vsyncHonoured(), c.swapWaits);
        EXPECT_NEAR(pacer.work(c.beforeSwap, c.swap), c.work, 1e-12);
        EXPECT_NEAR(pacer.goal(), c.goal, 1e-12);
    }
}
