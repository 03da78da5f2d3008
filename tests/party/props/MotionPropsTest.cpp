/*
 * Runs the small motion scripts and compares transforms or materials with values worked out from
 * elapsed time. Curve props are read through a straight ramp, so a measured value tells the place
 * in the loop. Other tests cover a spin with a switchable swing, a single scale pop, and texture
 * scrolling. One test builds engines with different frame lengths to separate a turn per frame
 * from a turn per second.
 */
#include <cmath>
#include "party/props/Rotator.hpp"
#include "party/props/SimpleRotation.hpp"
#include "party/props/SimpleScale.hpp"
#include "party/props/objGrow.hpp"
#include "party/props/objTranslate.hpp"
#include "party/props/sadece_rot.hpp"
#include "party/props/texture_offset.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/EngineFixture.hpp"

namespace {
class MotionPropsTest : public EngineFixture {
protected:
    GameObject& prop(Vec3 at = {0, 0, 0}) {
        GameObject& o = scene().create("Prop");
        o.transform.localPosition = at;
        return o;
    }
    /// Rises from 0 to 1 over the loop, so the place in the loop can be read off.
    static AnimationCurve ramp() { return AnimationCurve::linear(0, 0, 1, 1); }
};

TEST_F(MotionPropsTest, CurvePropsRepeatEveryTwoSecondsAtHalfSpeed) {
    GameObject& grower = prop();
    grower.transform.localScale = {2, 4, 5};
    grower.add<objGrow>()->curve = ramp();
    GameObject& mover = prop({4, 6, 8});
    auto* tr = mover.add<objTranslate>();
    tr->curve = ramp();
    tr->AxisX = tr->AxisZ = true;
    frames(1); // starts, then one frame of 1/60 s

    // The frame above already used 1/60 s, so this brings the total to 0.5 s. At half speed the
    // ramp then stands at 0.25, which makes the scale 0.5 by 1 and moves x from 4 to 1 and z from
    // 8 to 2.
    runSeconds(0.5 - 1.0 / 60);
    EXPECT_NEAR(grower.transform.localScale.x, 2 * 0.25f, 1e-3);
    EXPECT_NEAR(grower.transform.localScale.y, 4 * 0.25f, 1e-3);
    EXPECT_EQ(grower.transform.localScale.z, 1) << "flat props keep z at 1";
    EXPECT_NEAR(mover.transform.localPosition.x, 4 * 0.25f, 1e-3);
    EXPECT_EQ(mover.transform.localPosition.y, 6) << "unflagged axis untouched";
    EXPECT_NEAR(mover.transform.localPosition.z, 8 * 0.25f, 1e-3);

    const Vec3 scaleAtHalf = grower.transform.localScale, posAtHalf = mover.transform.localPosition;
    // One pass over the curve's length of 1 takes 2 s at half speed, so both props must be back at
    // the same place in the loop.
    runSeconds(2.0);
    EXPECT_NEAR(grower.transform.localScale.x, scaleAtHalf.x, 1e-3);
    EXPECT_NEAR(mover.transform.localPosition.x, posAtHalf.x, 1e-3);
    EXPECT_NEAR(mover.transform.localPosition.z, posAtHalf.z, 1e-3);
}

TEST_F(MotionPropsTest, TranslateWithoutAxisLeavesTheObjectWhereItIs) {
    GameObject& o = prop({1, 2, 3});
    o.add<objTranslate>()->curve = ramp();
    // At 1.3 s the ramp is at 0.65, neither 0 nor 1, so a curve wrongly applied to an axis would
    // show.
    runSeconds(1.3);
    EXPECT_EQ(o.transform.localPosition, Vec3(1, 2, 3));
}

TEST_F(MotionPropsTest, SimpleRotationSpinsAndSwingsItsSeatOnlyWhenSwitchedOn) {
    GameObject& spinner = prop();
    GameObject& seat = prop();
    auto* rot = spinner.add<SimpleRotation>();
    rot->speed = 30;
    rot->populatetransform = &seat;
    rot->right = true;
    runSeconds(1.0);
    EXPECT_NEAR(spinner.transform.eulerAngles().y, 30, 0.1f);
    EXPECT_EQ(seat.transform.rotation(), Math::Identity) << "no swing before the lobby asks";

    rot->populatebool = true;
    runSeconds(0.5);
    // The swing follows the sine of the game clock, not the time since it was switched on, so the
    // expected angle is worked out from Time::now(). At a clock time of 1.5 s it is 150 * 0.9975,
    // about 149.6 degrees.
    const float a = 150.0f * static_cast<float>(std::sin(Time::now()));
    EXPECT_NEAR(Math::angle(seat.transform.rotation(), Math::angleAxis(a, Math::Right)), 0, 0.05f);
    rot->right = false;
    frames(1);
    // The clock has moved on by a frame, so the angle is computed anew; clearing right turns its
    // sign around.
    const float b = 150.0f * static_cast<float>(std::sin(Time::now()));
    EXPECT_NEAR(Math::angle(seat.transform.rotation(), Math::angleAxis(-b, Math::Right)), 0, 0.05f);
}

TEST_F(MotionPropsTest, SimpleScalePopsOnceInHalfASecondAndOnlyWhenStarted) {
    GameObject& idle = prop();
    auto* still = idle.add<SimpleScale>();
    still->rectTransform = &RectTransform::of(idle);
    // Both curves hold 3 throughout, so the unchanged scale of 1 at the end shows that they were
    // not applied.
    still->curveX = still->curveY = AnimationCurve::linear(0, 3, 1, 3);
    GameObject& popped = prop();
    auto* pop = popped.add<SimpleScale>();
    pop->rectTransform = &RectTransform::of(popped);
    pop->curveX = AnimationCurve({{0, 0}, {0.5f, 1.4f}, {1, 1}});
    pop->curveY = AnimationCurve::linear(0, 0, 1, 2);
    pop->startAnimation = true;

    // The pop stretches the curve's 0 to 1 over half a second. After 0.25 s the curves are read at
    // 0.5, which is the 1.4 key for x and half of 2 for y.
    runSeconds(0.25);
    EXPECT_NEAR(popped.transform.localScale.x, 1.4f, 1e-3);
    EXPECT_NEAR(popped.transform.localScale.y, 1.0f, 1e-3);
    EXPECT_TRUE(pop->startAnimation);
    runSeconds(0.25);
    EXPECT_FALSE(pop->startAnimation);
    EXPECT_EQ(popped.transform.localScale, Vec3(1, 2, 1));
    // A scale that the curves do not end on is put in, so any later write by the script would be
    // noticed.
    popped.transform.localScale = Vec3{5};
    runSeconds(0.5);
    EXPECT_EQ(popped.transform.localScale, Vec3{5}) << "one pop only";
    EXPECT_EQ(idle.transform.localScale, Vec3{1});
}

TEST_F(MotionPropsTest, PerFrameSpinDependsOnFrameRateBodySpinDoesNot) {
    struct Case { double frame; float perFrameDegrees; };
    for (const Case c : {Case{1.0 / 30, 30}, Case{1.0 / 60, 60}}) {
        Engine eng(std::make_unique<FixedClock>(c.frame));
        GameObject& ornament = eng.scene().create("Ornament");
        ornament.add<sadece_rot>()->rotfloat = 1;
        GameObject& paddle = eng.scene().create("Paddle");
        paddle.add<BoxCollider>();
        auto* rb = paddle.add<Rigidbody>();
        rb->useGravity = false;
        rb->setKinematic(true);
        paddle.add<Rotator>()->rotfloat = 45;
        // Runs one second of game time, 30 or 60 frames. Rounding matters because 1.0 / c.frame
        // may land just below the whole number, and plain truncation would then lose a frame.
        eng.runFrames(static_cast<int>(std::lround(1.0 / c.frame)));
        EXPECT_NEAR(ornament.transform.localEulerAngles().z, c.perFrameDegrees, 0.1f) << "one degree per frame";
        EXPECT_NEAR(paddle.transform.eulerAngles().z, 45, 1.0f) << "45 degrees per second at any frame rate";
    }
}

TEST_F(MotionPropsTest, TextureScrollsWithGameTime) {
    GameObject& belt = prop();
    auto* mr = belt.add<MeshRenderer>();
    auto* scroll = belt.add<texture_offset>();
    scroll->ScrollY = -2;
    runSeconds(1.0);
    // ScrollX keeps its default, and the tolerances leave room for an offset one frame old: 0.5 /
    // 60 is about 0.008 for x and 2 / 60 about 0.033 for y.
    EXPECT_NEAR(mr->material.textureOffset.x, 0.5f * Time::now(), 0.02f);
    EXPECT_NEAR(mr->material.textureOffset.y, -2.0f * Time::now(), 0.05f);
    // Guards against both sides of the checks above being near zero.
    EXPECT_GT(mr->material.textureOffset.x, 0.4f);
}
} // namespace
