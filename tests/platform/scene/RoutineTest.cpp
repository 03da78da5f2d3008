/*
 * Exercises coroutine routines and delayed calls that belong to a component. Runner's routines
 * append to a log or count ticks at each resumption, and the tests advance frames and compare. A
 * routine runs up to its first co_await inside startRoutine; after that it moves only when the
 * engine runs frames.
 */
#include <string>
#include <vector>
#include "support/EngineFixture.hpp"

namespace {
class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine waits() {
        log.push_back("open");
        co_await nextFrame();
        log.push_back("frame");
        co_await seconds(1.0);
        log.push_back("1s");
        co_await until([this] { return flag; });
        log.push_back("flag");
        // The flag is still true when the wait above ends, so this one suspends until it is
        // cleared.
        co_await whileTrue([this] { return flag; });
        log.push_back("unflag");
    }
    Routine child() {
        log.push_back("child-open");
        co_await nextFrame();
        log.push_back("child-done");
    }
    Routine parent() {
        co_await child();
        log.push_back("parent-after");
    }
    Routine forever() {
        for (;;) {
            // Counts before waiting, so starting the routine already adds one tick.
            ++ticks;
            co_await nextFrame();
        }
    }
    Routine atEnd() {
        co_await endOfFrame();
        log.push_back("end");
    }
    int ticks = 0;
};

class RoutineTest : public EngineFixture {
protected:
    Runner* r = scene().create("r").add<Runner>();
};
} // namespace

TEST_F(RoutineTest, AwaitablesResumeInOrder) {
    r->startRoutine("w", r->waits());
    EXPECT_EQ(r->log, (std::vector<std::string>{"open"})); // opening part runs at once
    frames(1);
    EXPECT_EQ(r->log.back(), "frame");
    // The second is counted from the frame that resumed the routine: 0.95 s is too short, 1.05 s
    // is enough.
    runSeconds(0.95);
    EXPECT_EQ(r->log.back(), "frame");
    runSeconds(0.1);
    EXPECT_EQ(r->log.back(), "1s");
    frames(5);
    EXPECT_EQ(r->log.back(), "1s");
    r->flag = true;
    frames(1);
    EXPECT_EQ(r->log.back(), "flag");
    frames(3);
    EXPECT_EQ(r->log.back(), "flag");
    r->flag = false;
    frames(1);
    EXPECT_EQ(r->log.back(), "unflag");
    EXPECT_FALSE(r->isRoutineRunning("w"));
}

TEST_F(RoutineTest, NestedRoutineRunsBeforeParentContinues) {
    r->startRoutine(r->parent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"child-open"}));
    frames(1);
    // The frame that finishes the child also continues the parent, with no extra frame between.
    EXPECT_EQ(r->log, (std::vector<std::string>{"child-open", "child-done", "parent-after"}));
}

TEST_F(RoutineTest, StopByNameStopAllAndStopWithObject) {
    r->startRoutine("a", r->forever());
    r->startRoutine("b", r->forever());
    frames(3);
    // One tick each at the start, then two per frame for three frames: 8.
    EXPECT_EQ(r->ticks, 2 + 3 * 2);
    r->stopRoutine("a");
    EXPECT_FALSE(r->isRoutineRunning("a"));
    EXPECT_TRUE(r->isRoutineRunning("b"));
    frames(1);
    EXPECT_EQ(r->ticks, 9);
    r->gameObject().setActive(false);
    frames(1);
    EXPECT_FALSE(r->isRoutineRunning("b"));
    // Deactivation ended the routine for good, so switching the object back on adds no ticks.
    r->gameObject().setActive(true);
    frames(2);
    EXPECT_EQ(r->ticks, 9);
}

TEST_F(RoutineTest, EndOfFrameWaitsForThatFramesEnd) {
    struct Watch : Component {
        Runner* r = nullptr;
        bool endSeenInLate = false;
        // Late frame hooks run before the end of the frame, so the log must still be empty here.
        void onLateFrame() override { endSeenInLate = !r->log.empty(); }
    };
    auto* w = scene().create("w").add<Watch>();
    w->r = r;
    r->startRoutine(r->atEnd());
    frames(1);
    EXPECT_FALSE(w->endSeenInLate);
    EXPECT_EQ(r->log, (std::vector<std::string>{"end"}));
}

TEST_F(RoutineTest, DelayedCallsByName) {
    int a = 0, b = 0;
    r->invoke("beklecam", 0.5, [&] { ++a; });
    r->invoke("other", 0.5, [&] { ++b; });
    EXPECT_TRUE(r->isInvoking("beklecam"));
    r->cancelInvoke("other");
    runSeconds(0.4);
    EXPECT_EQ(a, 0);
    runSeconds(0.2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(r->isInvoking("beklecam"));
}

TEST_F(RoutineTest, DestroyedComponentEndsItsRoutines) {
    r->startRoutine("f", r->forever());
    Ref<Runner> ref(r);
    scene().destroy(&r->gameObject());
    // A routine left running would resume on a destroyed component in the second frame. From here
    // on the fixture's raw pointer must not be used.
    frames(2);
    EXPECT_FALSE(ref);
}
