/*
 * Drives the runner through jumping, running, sliding, pushes and checkpoints, and checks the
 * resulting body velocity and position. The fixture gives one physics step of 0.02 s per frame, so
 * step counts stand for exact times: 25 steps are 0.5 s. Most tests first let the character settle
 * on the ground, because it is placed slightly above it.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "party/course/CourseFixture.hpp"

class CharacterControlsTest : public CourseFixture {};

TEST_F(CharacterControlsTest, JumpClimbsItsHeightAndLandsAgain) {
    ground();
    CharacterControls& c = character();
    steps(10);
    ASSERT_TRUE(c.IsGrounded());
    const float standing = c.transform().position().y;
    // Take-off speed is sqrt(2 * height * gravity): with 2 and 10 that is sqrt(40), about 6.32.
    EXPECT_NEAR(c.CalculateJumpVerticalSpeed(), std::sqrt(2.0f * 2.0f * 10.0f), 1e-5f);

    // Held for two steps so that a physics step sees it, then released so that landing does not
    // start another jump.
    input.press(KeyCode::Space);
    steps(2);
    input.release(KeyCode::Space);
    float peak = standing;
    // 150 steps are 3 s, while the flight takes about 2 * 6.32 / 10 = 1.26 s, so the loop covers
    // both peak and landing.
    for (int i = 0; i < 150; ++i) {
        steps(1);
        peak = std::max(peak, c.transform().position().y);
    }
    EXPECT_NEAR(peak - standing, c.jumpHeight, 0.15f);
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_NEAR(c.transform().position().y, standing, 0.05f);
    EXPECT_NEAR(velocity(c).y, 0, 0.3f);
}

TEST_F(CharacterControlsTest, NoJumpInTheAir) {
    ground();
    // Starts with its feet 3 above the floor, so five steps of falling do not bring it near the
    // ground.
    CharacterControls& c = character({0, 3, 0});
    input.press(KeyCode::Space);
    steps(5);
    EXPECT_FALSE(c.IsGrounded());
    EXPECT_LT(velocity(c).y, 0) << "a jump needs the ground ray to hit";
}

TEST_F(CharacterControlsTest, RunsAlongTheCameraAtItsSpeed) {
    ground();
    GameObject& cam = scene().create("Camera");
    cam.transform.setEulerAngles({0, 90, 0}); // looks along +x
    CharacterControls& c = character();
    c.cam = cam;
    input.press(KeyCode::UpArrow);
    steps(120);
    const Vec3 v = velocity(c);
    EXPECT_NEAR(v.x, c.speed, 0.3f);
    EXPECT_NEAR(v.z, 0, 0.1f);
    // It turned to face where it runs.
    EXPECT_GT(Math::dot(c.transform().forward(), Math::Right), 0.99f);
}

TEST_F(CharacterControlsTest, SlideSurfaceOnlyNudgesTheRunner) {
    struct Case {
        const char* tag;
        float expected; // speed after 0.5 s of holding forward
        float tolerance;
    };
    // On a normal floor the runner reaches its full speed of 10 within the 25 steps. On a slide
    // each step adds only 0.15, which makes 25 * 0.15 = 3.75.
    for (const Case& k : {Case{"Untagged", 10, 0.3f}, Case{"Slide", 25 * 0.15f, 0.35f}}) {
        SCOPED_TRACE(k.tag);
        Scene& s = scene();
        for (auto& o : s.objects()) s.destroy(o.get());
        steps(1);
        ground(k.tag);
        CharacterControls& c = character();
        input.press(KeyCode::UpArrow);
        steps(25);
        input.release(KeyCode::UpArrow);
        EXPECT_NEAR(horizontalSpeed(c), k.expected, k.tolerance);
        EXPECT_EQ(c.slide, std::string(k.tag) == "Slide");
        steps(30); // let the smoothed axis fall back
    }
}

TEST_F(CharacterControlsTest, FasterThanTheInputIsBrakedByOnePointOnePerStep) {
    ground();
    CharacterControls& c = character();
    steps(5);
    // With no input held, each step divides the excess speed by 1.1: 20 becomes 18.18, then 16.53.
    c.rb->setVelocity({20, 0, 0});
    steps(1);
    EXPECT_NEAR(velocity(c).x, 20 / 1.1f, 0.05f);
    steps(1);
    EXPECT_NEAR(velocity(c).x, 20 / 1.1f / 1.1f, 0.05f);
}

TEST_F(CharacterControlsTest, FallSpeedIsCappedInTheAir) {
    // There is no floor here. After 200 steps, or 4 s, an uncapped fall at gravity 10 would reach
    // 40.
    CharacterControls& c = character({0, 200, 0});
    steps(200);
    // The cap is set before the step's own gravity acts once more.
    EXPECT_NEAR(velocity(c).y, -c.maxFallSpeed - c.gravity * Time::kStep, 0.01f);
}

TEST_F(CharacterControlsTest, PushStunsUntilItWearsOff) {
    ground();
    CharacterControls& c = character();
    steps(5);
    c.HitPlayer({0, 0, -15}, 0.5f);
    EXPECT_FALSE(c.canMove);
    EXPECT_TRUE(c.isStuned);
    steps(1);
    EXPECT_LT(velocity(c).z, -10) << "the push takes over the body";
    input.press(KeyCode::UpArrow); // held input does not move a stunned character
    // Step 11 of a stun that lasts 25 steps; the 20 steps that follow take it past its end.
    steps(10);
    EXPECT_LT(velocity(c).z, 0);
    steps(20);
    EXPECT_TRUE(c.canMove);
    EXPECT_FALSE(c.isStuned);
}

// The first stun alone would end at 0.5 s and the second ends at 0.6 s, so the checks at 0.56 and
// 0.64 s lie on either side of the later end.
TEST_F(CharacterControlsTest, SecondPushWhileStunnedExtendsTheStun) {
    // 1 step per frame of 0.02 s: pushes at 0 and 0.1 s, each stunning for 0.5 s.
    ground();
    CharacterControls& c = character();
    steps(5);
    c.HitPlayer({0, 0, -5}, 0.5f);
    steps(5);
    c.HitPlayer({0, 0, -5}, 0.5f);
    steps(23); // 0.56 s after the first push: the first routine ended, the second has not
    EXPECT_FALSE(c.canMove);
    EXPECT_FALSE(c.wasStuned);
    steps(4); // 0.64 s
    EXPECT_TRUE(c.canMove);
}

TEST_F(CharacterControlsTest, CheckPointStartsAtTheStartAndLoadsAtRest) {
    ground();
    CharacterControls& c = character({3, 0, 4});
    const Vec3 start = c.transform().position();
    expectNear(c.checkPoint, start);
    c.transform().setPosition({0, 10, 0});
    // Loading must also drop this velocity; otherwise the runner would arrive at the checkpoint
    // still falling at 15.
    c.rb->setVelocity({5, -15, 0});
    c.LoadCheckPoint();
    steps(1);
    EXPECT_NEAR(Math::distance(c.transform().position(), start), 0, 0.05f);
    EXPECT_NEAR(Math::magnitude(velocity(c)), 0, 0.3f);
}

TEST_F(CharacterControlsTest, PadStickRunsAndButtonAJumps) {
    ground();
    CharacterControls& c = character();
    c.cam = scene().create("Camera"); // looks along +z
    steps(5);
    input.setAxis("Joystick1Axis1", 1); // left stick right
    steps(60);
    EXPECT_NEAR(velocity(c).x, c.speed, 0.3f);
    input.setAxis("Joystick1Axis1", 0);
    input.pressName("Joystick1Button16");
    steps(3);
    // Take-off is about 6.3 and three steps of gravity remove at most 0.6, so 3 leaves a wide
    // margin.
    EXPECT_GT(velocity(c).y, 3);
}

TEST_F(CharacterControlsTest, RespawnBindingReturnsToTheCheckpoint) {
    ground();
    CharacterControls& c = character();
    steps(2);
    // The height 0.92 is the one character() spawns at, so only the sideways offset has to be
    // undone.
    c.transform().setPosition({5, 0.92f, 5});
    steps(2);
    input.tap(KeyCode::H); // player 1's default respawn key
    steps(2);
    EXPECT_NEAR(Math::distance(c.transform().position(), c.checkPoint), 0, 0.05f);
}
