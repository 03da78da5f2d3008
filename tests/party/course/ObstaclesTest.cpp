/*
 * Checks what the obstacles do to whatever touches them: bumpers push, platforms vanish, gates
 * save a checkpoint and kill zones send the runner back to it. The tests let the physics engine
 * produce the contacts, so the runner really runs or falls into each obstacle. Where the moment of
 * contact is not fixed, runUntil waits for its effect up to a frame limit, and the checks follow
 * from there.
 */
#include <gtest/gtest.h>
#include "party/course/Bounce.hpp"
#include "party/course/Bounce2.hpp"
#include "party/course/FallPlat.hpp"
#include "party/course/KillZone.hpp"
#include "party/course/SavePos.hpp"
#include "party/course/CourseFixture.hpp"

class ObstaclesTest : public CourseFixture {};

TEST_F(ObstaclesTest, BumperKnocksTheRunnerBackAndStunsIt) {
    ground();
    GameObject& bumper = block("Bumper", {0, 1, 3}, {4, 2, 1});
    auto* bounce = bumper.add<Bounce>();
    bounce->force = 12;
    bounce->stunTime = 0.5f;
    CharacterControls& c = character();
    // The key stays down throughout, so the runner also has to be held back by the stun while it
    // flies away from the bumper.
    input.press(KeyCode::UpArrow);
    ASSERT_TRUE(engine.runUntil([&] { return c.isStuned; }, 60)) << "it never met the bumper";
    EXPECT_LT(velocity(c).z, -8) << "thrown back, away from the bumper";
    EXPECT_NEAR(bounce->hitDir.z, 1, 0.05f) << "contact normal from the runner toward the bumper";
    // 30 steps are 0.6 s, just over the stun of 0.5 s.
    steps(30);
    EXPECT_TRUE(c.canMove);
    EXPECT_LT(c.transform().position().z, 1);
}

TEST_F(ObstaclesTest, CarBumperShovesTheCarToItsLeftAndSpinsIt) {
    GameObject& bumper = block("Bumper", {0, 0, 0}, {1, 1, 1});
    bumper.add<Bounce2>()->force = 50;
    GameObject& car = scene().create("Car");
    car.tag = "Car";
    // The gap between the two boxes is 1.2 - 0.5 - 0.5 = 0.2, which the car crosses at speed 3 in
    // about four steps.
    car.transform.localPosition = {0, 0, -1.2f};
    auto* body = car.add<Rigidbody>();
    // There is no floor, so gravity is off, and without angular drag the spin from the hit is
    // still there to measure.
    body->useGravity = false;
    body->angularDrag = 0;
    car.add<BoxCollider>()->size = {1, 1, 1};
    body->setVelocity({0, 0, 3});
    ASSERT_TRUE(engine.runUntil([&] { return body->velocity().x < -0.5f; }, 30));
    EXPECT_GT(body->angularVelocity().y, 0.1f);
}

TEST_F(ObstaclesTest, FallingPlatformGoesAfterItsDelay) {
    GameObject& plat = block("Platform", {0, -0.5f, 0}, {4, 1, 4});
    plat.add<FallPlat>()->fallTime = 0.5f;
    CharacterControls& c = character();
    // The runner spawns 0.02 above the platform and needs a few steps to land; the delay counts
    // from that touch and not from the start.
    steps(5);
    ASSERT_TRUE(c.IsGrounded());
    steps(20); // 0.4 s after the touch
    EXPECT_NE(scene().find("Platform"), nullptr);
    EXPECT_TRUE(c.IsGrounded());
    steps(10);
    EXPECT_EQ(scene().find("Platform"), nullptr);
    steps(20);
    EXPECT_FALSE(c.IsGrounded());
    EXPECT_LT(c.transform().position().y, 0);
}

TEST_F(ObstaclesTest, KillZoneReturnsTheRunnerToItsLastCheckpoint) {
    // A checkpoint gate on the floor, a gap beyond it and a kill zone below.
    block("Floor", {0, -0.5f, 0}, {6, 1, 10});
    GameObject& gate = block("Gate", {0, 1.5f, 2}, {6, 3, 0.5f});
    gate.get<BoxCollider>()->isTrigger = true;
    GameObject& spawn = scene().create("Spawn");
    // Set 1 to the side of the running line at x 0, so that a return to the spawn point differs
    // from a return to the start.
    spawn.transform.localPosition = {1, 0.95f, 3};
    gate.add<SavePos>()->checkPoint = spawn;
    // The zone's top is at y -18, so the wait for y below -5 ends while the runner is still
    // falling, before it gets there.
    GameObject& zone = block("Zone", {0, -20, 0}, {100, 4, 100});
    zone.get<BoxCollider>()->isTrigger = true;
    zone.add<KillZone>();

    CharacterControls& c = character({0, 0, -3});
    input.press(KeyCode::UpArrow);
    ASSERT_TRUE(engine.runUntil([&] { return c.checkPoint.z == 3; }, 60)) << "the gate never saved the position";
    expectNear(c.checkPoint, spawn.transform.position());
    // Off the far end of the floor and down into the zone.
    ASSERT_TRUE(engine.runUntil([&] { return c.transform().position().y < -5; }, 300));
    // Released before the return, or the runner would run on from the spawn point.
    input.release(KeyCode::UpArrow);
    // With nothing to stand on below the floor, only the return to the checkpoint can bring y
    // above 0 again.
    ASSERT_TRUE(engine.runUntil([&] { return c.transform().position().y > 0; }, 200));
    steps(1);
    EXPECT_NEAR(Math::distance(c.transform().position(), spawn.transform.position()), 0, 0.3f);
    EXPECT_GT(velocity(c).y, -1) << "back at rest, not still falling";
}

TEST_F(ObstaclesTest, VolumesIgnoreWhatIsNotThePlayer) {
    GameObject& spawn = scene().create("Spawn");
    spawn.transform.localPosition = {0, 50, 0};
    for (const char* name : {"Zone", "Gate"}) {
        GameObject& v = block(name, {0, 0, 0}, {10, 10, 10});
        v.get<BoxCollider>()->isTrigger = true;
        if (std::string(name) == "Zone") v.add<KillZone>();
        else v.add<SavePos>()->checkPoint = spawn;
    }
    CharacterControls& c = character();
    // Changed before the first step, so the volumes never meet this character with the player tag,
    // although it starts inside both.
    c.gameObject().tag = "Untagged";
    const Vec3 start = c.checkPoint;
    steps(3);
    expectNear(c.checkPoint, start);
    EXPECT_LT(c.transform().position().y, 1) << "a kill zone moved it";
}
