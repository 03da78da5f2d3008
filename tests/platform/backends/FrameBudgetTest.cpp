#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <vector>
#include "platform/backends/FrameBudget.hpp"

namespace {
constexpr double kBudget = 1000.0 / 60;

/// Work of one frame (ms) at a quality level and a time (s).
using Load = std::function<double(int level, double t)>;

/// A load whose levels cost `low`, `medium` and `high` ms.
Load levels(double low, double medium, double high) {
    return [=](int level, double) { return level == 0 ? low : level == 1 ? medium : high; };
}

struct Taken {
    double at;
    FrameBudget::Step step;
};

/// A main loop on a made-up clock: `seconds` of frames at `fps` from `t`, each working as the
/// load says at the level in force. Returns the steps taken, with when.
std::vector<Taken> run(FrameBudget& budget, double& t, double seconds, const Load& load, double fps = 60) {
    std::vector<Taken> taken;
    for (const double end = t + seconds; t < end; t += 1 / fps)
        if (auto step = budget.add(t, load(budget.level(), t))) taken.push_back({t, *step});
    return taken;
}

std::vector<int> targets(const std::vector<Taken>& taken) {
    std::vector<int> out;
    for (const Taken& s : taken) out.push_back(s.step.to);
    return out;
}
} // namespace

TEST(FrameBudget, SustainedOverloadStepsDownALevelAWindowAtATimeToTheFloor) {
    for (double fps : {60.0, 20.0, 4.0}) {
        SCOPED_TRACE(fps);
        FrameBudget budget(2);
        double t = 0;
        const std::vector<Taken> taken = run(budget, t, 60, levels(40, 45, 50), fps);
        ASSERT_EQ(targets(taken), (std::vector<int>{1, 0})) << "never below the lowest level";
        EXPECT_GE(taken[0].at, 1.0) << "a whole window first";
        EXPECT_GE(taken[0].at, 7 / fps) << "and enough frames in it";
        EXPECT_GE(taken[1].at - taken[0].at, 1.0) << "the next level is judged on its own frames";
        EXPECT_EQ(taken[0].step.text(0.9), "quality down to 1: frame p90 50.0 ms over budget 16.7 ms");
    }
}

TEST(FrameBudget, SlowFramesNowAndThenMoveNothing) {
    struct Case {
        const char* what;
        double fps;
        Load load;
    };
    const Case cases[] = {
        {"one 600 ms frame (a scene load) every 3 s", 60,
         [](int, double t) { return std::fmod(t, 3.0) < 1 / 60.0 ? 600.0 : 6.0; }},
        {"bursts of five 40 ms frames every 2 s", 60,
         [](int, double t) { return std::fmod(t, 2.0) < 5 / 60.0 ? 40.0 : 9.0; }},
        {"one spike at 8 fps", 8, [](int, double t) { return std::fmod(t, 5.0) < 1 / 8.0 ? 500.0 : 10.0; }},
        {"work just within the budget", 60, levels(16, 16, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameBudget budget(2);
        double t = 0;
        EXPECT_TRUE(run(budget, t, 60, c.load, c.fps).empty());
        EXPECT_EQ(budget.level(), 2);
    }
}

TEST(FrameBudget, StepsBackUpWhenRoomReturnsButNotPastTheChosenLevel) {
    FrameBudget budget(2);
    double t = 0;
    ASSERT_EQ(targets(run(budget, t, 5, levels(10, 20, 30))), (std::vector<int>{1, 0}));
    // The field thins out: every level fits, the top one with some to spare.
    const double calm = t;
    std::vector<Taken> up = run(budget, t, 60, levels(4, 6, 9));
    ASSERT_EQ(targets(up), (std::vector<int>{1, 2}));
    EXPECT_GT(up[0].at - calm, budget.settings().upAfterSeconds) << "room for a while first";
    EXPECT_GT(up[1].at - up[0].at, budget.settings().upAfterSeconds + 0.5) << "and again at the new level";
    EXPECT_EQ(up[1].step.text(0.9), "quality up to 2: frame p90 6.0 ms within budget 16.7 ms");

    // The player chooses Medium: the top level is not reached for any room.
    budget.setCeiling(1);
    EXPECT_EQ(budget.level(), 1);
    EXPECT_TRUE(run(budget, t, 60, levels(1, 1, 1)).empty());
    // Choosing High again takes it at once, and overload steps down from it as before.
    budget.setCeiling(2);
    EXPECT_EQ(budget.level(), 2);
    EXPECT_EQ(targets(run(budget, t, 1.5, levels(10, 20, 30))), (std::vector<int>{1}));
}

TEST(FrameBudget, ALoadAtTheEdgeDoesNotSeeSaw) {
    struct Case {
        const char* what;
        Load load;
        int level; // where it comes to rest
    };
    const Case cases[] = {
        {"the top just over, the level below just within", levels(12, 15.5, 17.5), 1},
        {"room below, but the top would not fit", levels(7, 10, 18), 1},
        {"the top two over, the lowest with room that Medium would overrun", levels(8, 17, 25), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameBudget budget(2);
        double t = 0;
        run(budget, t, 5, c.load);
        ASSERT_EQ(budget.level(), c.level);
        // Ten minutes on: now and then a second at the level above to see whether it fits
        // now, but nearly every frame at rest, and the rests ever longer.
        int above = 0, frames = 0;
        for (const double end = t + 600; t < end; t += 1 / 60.0, ++frames) {
            budget.add(t, c.load(budget.level(), t));
            above += budget.level() > c.level;
        }
        EXPECT_LT(above, frames / 100) << "frames over budget";
        EXPECT_EQ(budget.level(), c.level);
    }
}

TEST(FrameBudget, AStepUpThatFailsIsTriedAgainEverLater) {
    // The top does not fit, and what was seen of its cost is forgotten after a while.
    FrameBudget budget(2);
    double t = 0;
    const std::vector<Taken> taken = run(budget, t, 600, levels(7, 10, 18));
    std::vector<double> ups;
    for (const Taken& s : taken)
        if (s.step.to > s.step.from) ups.push_back(s.at);
    ASSERT_GE(ups.size(), 2u) << "a passing load must not hold the level down for good";
    EXPECT_GE(ups[0], budget.settings().costMemorySeconds);
    for (std::size_t i = 1; i < ups.size(); ++i) {
        EXPECT_GE(ups[i] - ups[i - 1], budget.settings().costMemorySeconds);
        if (i >= 2) {
            EXPECT_GE(ups[i] - ups[i - 1], ups[i - 1] - ups[i - 2]) << "no wait shorter than the last";
        }
    }
    EXPECT_GT(ups.back() - ups[ups.size() - 2], ups[1] - ups[0] + budget.settings().upAfterSeconds);
    EXPECT_EQ(taken.size(), 2 * ups.size() + 1) << "each failed step up taken back once";
}
