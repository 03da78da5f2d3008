/*
 * Checks keyframe animation on three levels: the curve that turns a time into a value, the
 * Animation that plays clips on an object and its children, and the Animator that chooses clips
 * through states and transitions. The helpers build clips whose pose at a given time is easy to
 * work out by hand. Tests run a known stretch of game time and then read the transform, so they
 * cover the whole path from key to pose.
 */
#include <gtest/gtest.h>
#include <limits>
#include "platform/animation/Animation.hpp"
#include "platform/animation/Animator.hpp"
#include "support/EngineFixture.hpp"

namespace {
using P = AnimationClip::Property;

// x goes from 0 to 10 in one second, so x is ten times the clip time: 5 after half a second.
AnimationClip slide(std::string name, AnimationClip::Wrap wrap = AnimationClip::Wrap::Once) {
    AnimationClip c;
    c.name = std::move(name);
    c.wrap = wrap;
    c.key("", P::LocalPosition, {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
    return c;
}

// The scale peaks at 2 halfway through and is back at 1 at the end, so a pop of 0.5 s is largest
// at 0.25 s.
AnimationClip pop(std::string name, float seconds) {
    AnimationClip c;
    c.name = std::move(name);
    c.key("", P::LocalScale, {{0, {1, 1, 1}}, {seconds * 0.5f, {2, 2, 2}}, {seconds, {1, 1, 1}}});
    return c;
}

class AnimationTest : public EngineFixture {
protected:
    Animation& animated(std::vector<AnimationClip> clips) {
        GameObject& g = scene().create("Animated");
        Animation& a = *g.add<Animation>();
        a.clips = std::move(clips);
        return a;
    }
    float x(const Component& c) const { return c.transform().localPosition.x; }
};
} // namespace

TEST(AnimationCurveTest, InterpolatesLinearlyAndHoldsItsEnds) {
    // The curve has to sort its keys by time. At t = 2 the neighbours are then (1, 10) and (3,
    // 20), which gives 15.
    AnimationCurve curve{{1, 10}, {0, 0}, {3, 20}}; // given out of order
    struct Case {
        float t, v;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 5}, {1, 10}, {2, 15}, {3, 20}, {7, 20}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.evaluate(c.t), c.v) << "t = " << c.t;
    EXPECT_FLOAT_EQ(curve.duration(), 3);

    // One key gives a constant curve, before its time as well as after it, and a curve without
    // keys evaluates to 0.
    AnimationCurve single{{2, 4}};
    EXPECT_FLOAT_EQ(single.evaluate(0), 4);
    EXPECT_FLOAT_EQ(single.evaluate(9), 4);
    EXPECT_FLOAT_EQ(AnimationCurve{}.evaluate(1), 0);
    // A NaN time (a bot's steering fed a NaN) holds the first key instead of reading past the last.
    EXPECT_FLOAT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(AnimationTest, OnceClipPlaysToItsEndHoldsAndStops) {
    Animation& a = animated({slide("Slide")});
    ASSERT_TRUE(a.play());
    runSeconds(0.5);
    EXPECT_NEAR(x(a), 5, 0.01f);
    EXPECT_TRUE(a.isPlaying("Slide"));
    // 1.5 s in all is well past the 1 s clip, so the last key has been applied exactly and
    // playback has ended.
    runSeconds(1);
    EXPECT_FLOAT_EQ(x(a), 10);
    EXPECT_FALSE(a.isPlaying());
    a.transform().localPosition.x = 3; // a stopped clip no longer writes the pose
    frames(1);
    EXPECT_FLOAT_EQ(x(a), 3);
}

TEST_F(AnimationTest, LoopClipStartsOver) {
    Animation& a = animated({slide("Slide", AnimationClip::Wrap::Loop)});
    a.play();
    runSeconds(1.25);
    // 1.25 s into a 1 s loop is 0.25 s into the second round, so x = 2.5. time() reports the
    // wrapped time, not the total.
    EXPECT_NEAR(x(a), 2.5f, 0.01f);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(a.time(), 0.25f, 0.01f);
}

TEST_F(AnimationTest, PlayRestartsAndPicksClipsByName) {
    Animation& a = animated({slide("Slide"), pop("Pop", 1)});
    a.defaultClip = "Slide";
    a.play();
    runSeconds(0.5);
    a.play(); // from the beginning again
    // No frame has run since play(), so play() itself must write the first pose.
    EXPECT_FLOAT_EQ(x(a), 0);
    runSeconds(0.25);
    EXPECT_NEAR(x(a), 2.5f, 0.01f);

    // An unknown name is refused without disturbing the clip that is running.
    EXPECT_FALSE(a.play("Missing"));
    EXPECT_TRUE(a.isPlaying("Slide"));
    EXPECT_TRUE(a.play("Pop"));
    runSeconds(0.5);
    EXPECT_NEAR(a.transform().localScale.x, 2, 0.01f);
    EXPECT_FALSE(animated({}).play());
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClipWhenActive) {
    // Slide is second in the list, so a start that took the first clip and ignored defaultClip
    // would leave x at 0.
    Animation& a = animated({pop("Pop", 1), slide("Slide")});
    a.playAutomatically = true;
    a.defaultClip = "Slide";
    runSeconds(0.5);
    EXPECT_NEAR(x(a), 5, 0.1f);
}

TEST_F(AnimationTest, TracksReachChildrenAndLeaveUnkeyedAxesAlone) {
    GameObject& root = scene().create("Door");
    GameObject& panel = scene().create("Panel", &root.transform);
    panel.transform.localPosition = {7, 0, 3};
    AnimationClip c;
    c.name = "Open";
    AnimationClip::Track lift;
    lift.path = "Panel";
    // Axes without a curve are not written at all, which is how x = 7 and z = 3 survive.
    lift.y = AnimationCurve::linear(0, 0, 1, 4); // y only
    c.tracks.push_back(lift);
    // A track whose path finds no child is passed over and must not stop the other tracks.
    c.key("NoSuchChild", P::LocalPosition, {{0, {1, 1, 1}}});
    c.key("", P::LocalEulerAngles, {{0, {0, 0, 0}}, {1, {0, 90, 0}}});
    Animation& a = *root.add<Animation>();
    a.clips = {c};
    a.play();
    runSeconds(1);
    EXPECT_EQ(panel.transform.localPosition.x, 7);
    EXPECT_NEAR(panel.transform.localPosition.y, 4, 1e-3);
    EXPECT_EQ(panel.transform.localPosition.z, 3);
    EXPECT_NEAR(root.transform.localEulerAngles().y, 90, 0.01f);
}

TEST_F(AnimationTest, InactiveAnimationsHold) {
    Animation& a = animated({slide("Slide")});
    a.play();
    runSeconds(0.25);
    a.gameObject().setActive(false);
    runSeconds(0.5);
    a.gameObject().setActive(true);
    // The clip time stood still while the object was inactive; had it kept running it would be
    // 0.75 s.
    EXPECT_NEAR(a.time(), 0.25f, 0.02f);
}

namespace {
class RenderAnimatorTest : public EngineFixture {
protected:
    /// Idle ↔ Pop on the trigger "goldplay", back to Idle when the pop ends; any state
    /// goes to Spin while the bool "spinning" is on.
    Animator& coin() {
        GameObject& g = scene().create("Coin");
        Animator& a = *g.add<Animator>();
        a.states = {{"Idle", {}, 1}, {"Pop", pop("Pop", 0.5f), 1}, {"Spin", slide("Spin", AnimationClip::Wrap::Loop), 1}};
        // A row reads from, to, trigger, bool and the value the bool must have. Pop to Idle has
        // neither condition and is taken when the Pop clip ends.
        a.transitions = {{"Idle", "Pop", "goldplay", "", true}, {"Pop", "Idle", "", "", true}, {"", "Spin", "", "spinning", true},
                         {"Spin", "Idle", "", "spinning", false}};
        return a;
    }
};
} // namespace

TEST_F(RenderAnimatorTest, TriggerPlaysItsStateThenReturnsAtTheEnd) {
    Animator& a = coin();
    frames(1);
    EXPECT_EQ(a.currentState(), "Idle");
    a.setTrigger("goldplay");
    frames(1);
    EXPECT_EQ(a.currentState(), "Pop");
    EXPECT_FALSE(a.isTriggerSet("goldplay")); // consumed
    runSeconds(0.25);
    EXPECT_NEAR(a.transform().localScale.x, 2, 0.05f);
    // 0.25 s and 0.4 s together go past the 0.5 s pop, so the state has returned by itself.
    runSeconds(0.4);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_EQ(a.transform().localScale, Vec3(1));
}

TEST_F(RenderAnimatorTest, ATriggerWaitsUntilAStateCanTakeIt) {
    Animator& a = coin();
    frames(1);
    a.setTrigger("goldplay");
    frames(2);
    a.setTrigger("goldplay"); // arrives while popping: no transition from Pop uses it
    frames(1);
    EXPECT_TRUE(a.isTriggerSet("goldplay"));
    runSeconds(0.6); // back in Idle, where the held trigger pops again at once
    EXPECT_EQ(a.currentState(), "Pop");
    EXPECT_FALSE(a.isTriggerSet("goldplay"));

    a.resetTrigger("goldplay");
    EXPECT_FALSE(a.isTriggerSet("goldplay"));
}

TEST_F(RenderAnimatorTest, BoolsDriveTransitionsFromAnyState) {
    Animator& a = coin();
    frames(1);
    a.setBool("spinning", true);
    frames(1);
    EXPECT_EQ(a.currentState(), "Spin");
    runSeconds(1);
    EXPECT_EQ(a.currentState(), "Spin"); // holds while the bool holds, and does not re-enter
    // The rule that leads from any state to Spin still matches while in Spin. If it were taken
    // again each frame, the state time would stay close to 0.
    EXPECT_GT(a.stateTime(), 0.9f);
    a.setBool("spinning", false);
    frames(1);
    EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(RenderAnimatorTest, PlayJumpsToAStateDirectly) {
    Animator& a = coin();
    a.defaultState = "Spin";
    a.setBool("spinning", true);
    frames(1);
    EXPECT_EQ(a.currentState(), "Spin");
    EXPECT_TRUE(a.play("Pop"));
    // play() changes the state within the call. No frame is run here, because "spinning" is still
    // on and would ask for Spin again.
    EXPECT_EQ(a.currentState(), "Pop");
    EXPECT_FALSE(a.play("Nope"));
    EXPECT_EQ(a.currentState(), "Pop");
}
