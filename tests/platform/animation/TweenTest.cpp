/*
 * Checks tweens, which move a value toward a target while game frames run. A call such as
 * Tween::move() returns a handle through which easing, delay, loops and callbacks are set before
 * the next frame, and the shared Tween::get() counts what is running. Tests advance the clock by
 * known amounts and compare with values worked out by hand. The later ones nest tweens in
 * sequences, or end them early through their handle or by destroying their object.
 */
#include <cmath>
#include "platform/animation/Tween.hpp"
#include "support/EngineFixture.hpp"

namespace {
class TweenTest : public EngineFixture {
protected:
    GameObject& prop(Vec3 at = {0, 0, 0}) {
        GameObject& o = scene().create("Prop");
        o.transform.setPosition(at);
        return o;
    }
    float x(GameObject& o) { return o.transform.position().x; }
};

TEST_F(TweenTest, MoveReachesItsTargetOnTimeAndCompletesOnce) {
    GameObject& o = prop({0, 1, 0});
    int completed = 0;
    TweenHandle t = Tween::move(o.transform, {10, 1, 0}, 1.0f).onComplete([&] { ++completed; });
    runSeconds(0.5);
    EXPECT_NEAR(x(o), 5.0f, 1e-3);
    EXPECT_TRUE(t.isActive());
    runSeconds(0.5);
    // The comparison is exact: the last step must land on the target itself, not on a rounded
    // value close to it.
    EXPECT_EQ(o.transform.position(), Vec3(10, 1, 0));
    EXPECT_FALSE(t.isActive());
    // Another second passes to show that a finished tween does not call onComplete again.
    runSeconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::get().runningCount(), 0u);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroEndsAtOneAndBendsTheRightWay) {
    struct Case { Ease ease; float half; };
    // The value at half time tells the curves apart: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad
    // mirrors it as 1 - 0.25 = 0.75. InSine gives 1 - cos(45°), about 0.293.
    const Case table[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},  {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},  {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f}, {Ease::InSine, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, std::sqrt(0.5f)}, {Ease::InOutSine, 0.5f},
    };
    for (const Case& c : table) {
        EXPECT_FLOAT_EQ(TweenEase::apply(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(TweenEase::apply(c.ease, 1.0f), 1.0f, 1e-6);
        EXPECT_NEAR(TweenEase::apply(c.ease, 0.5f), c.half, 1e-5) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(TweenEase::apply(c.ease, 2.0f), TweenEase::apply(c.ease, 1.0f)) << "clamped";
        float prev = 0;
        for (int i = 1; i <= 20; ++i) {
            float v = TweenEase::apply(c.ease, i / 20.0f);
            // No ease may step backwards, so a curve that overshoots and returns would fail here.
            EXPECT_GE(v, prev) << static_cast<int>(c.ease);
            prev = v;
        }
    }
    EXPECT_EQ(TweenEase::fromName("InOutCubic"), Ease::InOutCubic);
    // An unknown name falls back to Linear instead of failing.
    EXPECT_EQ(TweenEase::fromName("Bounce"), Ease::Linear);
}

TEST_F(TweenTest, EasedMoveFollowsTheCurve) {
    GameObject& o = prop();
    Tween::move(o.transform, {8, 0, 0}, 1.0f).setEase(Ease::InQuad);
    runSeconds(0.5);
    // Halfway in time InQuad has covered a quarter of the way: 8 * 0.25 = 2.
    EXPECT_NEAR(x(o), 2.0f, 1e-3);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheTweenBegins) {
    GameObject& o = prop();
    Tween::move(o.transform, {10, 0, 0}, 1.0f).setDelay(0.5f);
    runSeconds(0.25);
    EXPECT_EQ(x(o), 0.0f);
    o.transform.setPosition({4, 0, 0}); // moved by someone else during the delay
    // This ends 1 s after creation and 0.5 s after the delay, so x = 4 + (10 - 4) * 0.5 = 7. A
    // start read at creation would give 5.
    runSeconds(0.25 + 0.5);
    EXPECT_NEAR(x(o), 7.0f, 1e-3) << "halfway from where it was when the tween began";
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthForever) {
    GameObject& o = prop();
    TweenHandle t = Tween::move(o.transform, {10, 0, 0}, 1.0f).setLoops(-1, LoopType::Yoyo);
    struct Sample { double at; float x; };
    double now = 0;
    // A round trip takes 2 s, so 10.25 s is five trips and a quarter second, the same place as
    // 2.25 s. Each sample runs only the time since the one before it.
    for (Sample s : {Sample{0.5, 5}, Sample{1.0, 10}, Sample{1.5, 5}, Sample{2.0, 0}, Sample{2.25, 2.5}, Sample{10.25, 2.5}}) {
        runSeconds(s.at - now);
        now = s.at;
        EXPECT_NEAR(x(o), s.x, 1e-3) << s.at;
    }
    EXPECT_TRUE(t.isActive());
    // A loop count of -1 never ends, so the handle reports an infinite duration.
    EXPECT_TRUE(std::isinf(t.duration()));
}

TEST_F(TweenTest, RestartLoopsJumpBackAndFinishAfterTheirCount) {
    GameObject& o = prop();
    TweenHandle t = Tween::move(o.transform, {10, 0, 0}, 1.0f).setLoops(2, LoopType::Restart);
    runSeconds(1.5);
    EXPECT_NEAR(x(o), 5.0f, 1e-3);
    runSeconds(0.5);
    // The last round stays at its end; only a round with another one after it jumps back to the
    // start.
    EXPECT_NEAR(x(o), 10.0f, 1e-3);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, ScaleAndColourTween) {
    GameObject& o = prop();
    o.transform.localScale = {1, 2, 1};
    Vec4 colour{1, 0, 0, 1};
    Tween::scale(o.transform, 3.0f, 1.0f);
    // The getter and setter let the tween work on any variable, while o is the object it belongs
    // to.
    Tween::color(o, [&] { return colour; }, [&](Vec4 c) { colour = c; }, {0, 0, 1, 1}, 2.0f);
    runSeconds(0.5);
    // Each axis runs from its own start to 3, so halfway x is 2 and y is 2.5. The colour takes 2 s
    // and is only a quarter done by then.
    EXPECT_NEAR(o.transform.localScale.x, 2.0f, 1e-3);
    EXPECT_NEAR(o.transform.localScale.y, 2.5f, 1e-3);
    EXPECT_NEAR(colour.r, 0.75f, 1e-3);
    EXPECT_NEAR(colour.b, 0.25f, 1e-3);
    runSeconds(1.5);
    EXPECT_EQ(o.transform.localScale, Vec3(3));
    EXPECT_EQ(colour, Vec4(0, 0, 1, 1));
}

TEST_F(TweenTest, SequencesAppendJoinAndWait) {
    GameObject& o = prop();
    const Vec3 home = o.transform.position();
    float alpha = 0;
    TweenHandle seq = Tween::sequence();
    // On the sequence's clock the first move takes 0 to 1 s, the joined value 0 to 0.5 s, the
    // pause 1 to 1.5 s and the way home 1.5 to 2.5 s. join() starts together with the part before
    // it and does not lengthen the whole.
    seq.append(Tween::move(o.transform, {10, 0, 0}, 1.0f))
        .join(Tween::value(&o, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.5f))
        .appendInterval(0.5f)
        .append(Tween::move(o.transform, home, 1.0f));
    EXPECT_EQ(Tween::get().runningCount(), 1u) << "the parts belong to the sequence";
    EXPECT_DOUBLE_EQ(seq.duration(), 2.5);

    runSeconds(0.5);
    EXPECT_NEAR(x(o), 5.0f, 1e-3);
    EXPECT_NEAR(alpha, 1.0f, 1e-3) << "the joined tween ran alongside";
    runSeconds(1.0);
    EXPECT_NEAR(x(o), 10.0f, 1e-3) << "the interval holds";
    runSeconds(0.5);
    EXPECT_NEAR(x(o), 5.0f, 1e-3) << "the second move starts where the first ended";
    runSeconds(0.5);
    EXPECT_NEAR(x(o), 0.0f, 1e-3);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackwardsThroughEveryPart) {
    GameObject& o = prop();
    float shade = 0;
    TweenHandle seq = Tween::sequence();
    seq.append(Tween::move(o.transform, {10, 0, 0}, 1.0f))
        .append(Tween::value(&o, [&] { return shade; }, [&](float v) { shade = v; }, 1.0f, 1.0f))
        .setLoops(-1, LoopType::Yoyo);
    runSeconds(2.0);
    EXPECT_NEAR(shade, 1.0f, 1e-3);
    runSeconds(0.5);
    EXPECT_NEAR(shade, 0.5f, 1e-3);
    EXPECT_NEAR(x(o), 10.0f, 1e-3);
    // At 3.5 s the sequence has run back 1.5 of its 2 s and is in the middle of the move again.
    runSeconds(1.0);
    // Going back past the start of a part must still write that part's start value, or shade would
    // keep whatever the last frame inside it left.
    EXPECT_NEAR(shade, 0.0f, 1e-3) << "the later part went back to its start";
    EXPECT_NEAR(x(o), 5.0f, 1e-3);
}

TEST_F(TweenTest, DestroyingTheObjectKillsItsTweensWithoutCompleting) {
    GameObject& o = prop();
    bool completed = false;
    TweenHandle a = Tween::move(o.transform, {10, 0, 0}, 1.0f).onComplete([&] { completed = true; });
    TweenHandle seq = Tween::sequence();
    // The sequence's only part works on the object, so the sequence has to end with it.
    seq.append(Tween::scale(o.transform, 2.0f, 1.0f));
    runSeconds(0.25);
    scene().destroy(&o);
    // 1.5 s is longer than the tweens had left, so a tween that had survived would have completed
    // by now.
    runSeconds(1.5);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(seq.isActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::get().runningCount(), 0u);
}

TEST_F(TweenTest, KillPauseAndPlay) {
    GameObject& o = prop();
    TweenHandle t = Tween::move(o.transform, {10, 0, 0}, 1.0f);
    runSeconds(0.25);
    t.pause();
    EXPECT_FALSE(t.isPlaying());
    runSeconds(1.0);
    // The paused second does not count: x is still where 0.25 s had brought it.
    EXPECT_NEAR(x(o), 2.5f, 1e-3);
    t.play();
    runSeconds(0.25);
    EXPECT_NEAR(x(o), 5.0f, 1e-3);
    t.kill();
    runSeconds(1.0);
    // A plain kill leaves the object where it is, without returning it or finishing the move.
    EXPECT_NEAR(x(o), 5.0f, 1e-3);
    EXPECT_FALSE(t.isActive());

    int done = 0;
    TweenHandle u = Tween::move(o.transform, {-4, 0, 0}, 1.0f).onComplete([&] { ++done; });
    u.kill(true);
    EXPECT_EQ(x(o), -4.0f) << "killing with completion jumps to the end";
    EXPECT_EQ(done, 1);

    Tween::move(o.transform, {1, 0, 0}, 1.0f);
    Tween::scale(o.transform, 2.0f, 1.0f);
    Tween::move(prop().transform, {1, 0, 0}, 1.0f);
    // The move on the second prop is running too, but only the two tweens of o are killed and
    // counted.
    EXPECT_EQ(Tween::killAll(o), 2);
}
} // namespace
