/*
 * Checks the moving obstacles of the course by running time forward and comparing their position
 * or rotation with values worked out from their fields. Some components read their fields when
 * they start, so those tests create them inside a scene batch, which holds the start back until
 * the fields are set.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "party/course/MovableObs.hpp"
#include "party/course/Pendulum.hpp"
#include "party/course/Rotator2.hpp"
#include "party/course/WallMovable.hpp"
#include "platform/scene/GameObject.hpp"
#include "support/EngineFixture.hpp"
#include "support/ExpectVec.hpp"

class MotionObstaclesTest : public EngineFixture {
protected:
    GameObject& object(const std::string& name, Vec3 position = Vec3{0}) {
        GameObject& g = scene().create(name);
        g.transform.localPosition = position;
        return g;
    }
};

TEST_F(MotionObstaclesTest, MovableObstacleShuttlesBetweenItsEnds) {
    GameObject& g = object("Mover", {1, 0, 0});
    auto* m = g.add<MovableObs>();
    EXPECT_FLOAT_EQ(g.transform.position().x, 1);
    float lo = 1e9f, hi = -1e9f;
    bool turned = false;
    // Records the extremes over 600 frames, because the turning points need not fall on a known
    // frame.
    for (int i = 0; i < 600; ++i) {
        frames(1);
        const float x = g.transform.position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        turned |= !m->isForward;
    }
    EXPECT_TRUE(turned);
    EXPECT_NEAR(lo, 1, 0.1f);
    EXPECT_NEAR(hi, 1 + m->distance, 0.1f);
    EXPECT_FLOAT_EQ(g.transform.position().z, 0);
}

TEST_F(MotionObstaclesTest, MovableObstacleStartsAtItsOffsetAlongZ) {
    GameObject& g = object("Mover", {0, 0, 2});
    // The batch ends when the lambda returns, and the component starts then, with `horizontal` and
    // `offset` already set. The start position stays at z 2, while the object itself moves to 2 +
    // 1.5 = 3.5.
    MovableObs& mz = *[&] {
        // Fields are set before the component is created, as a recipe's batch does.
        Scene::Batch batch(scene());
        auto* c = g.add<MovableObs>();
        c->horizontal = false;
        c->offset = 1.5f;
        return c;
    }();
    expectNear(mz.startPos, {0, 0, 2});
    expectNear(g.transform.position(), {0, 0, 3.5f});
}

TEST_F(MotionObstaclesTest, PendulumsWithoutRandomStartSwingInStep) {
    auto* a = object("A").add<Pendulum>();
    auto* b = object("B").add<Pendulum>();
    // A different speed must make no difference: without a random start the angle is limit *
    // sin(time), so both pendulums agree.
    b->speed = 7;
    runSeconds(1.3);
    const float expected = a->limit * static_cast<float>(std::sin(Time::now()));
    // Euler angles may be reported from 0 to 360; deltaAngle turns them back into a signed swing.
    EXPECT_NEAR(Math::deltaAngle(0, a->transform().localEulerAngles().z), expected, 1e-2f);
    EXPECT_NEAR(Math::deltaAngle(0, b->transform().localEulerAngles().z), expected, 1e-2f);
}

TEST_F(MotionObstaclesTest, Rotator2SpinsAtSpeedOverAHundredthDegreesPerSecond) {
    auto* r = object("R").add<Rotator2>();
    // The speed is divided by 0.01, so 0.5 gives 50.
    r->speed = 0.5f; // 50 degrees per second
    runSeconds(1);
    EXPECT_NEAR(r->transform().localEulerAngles().z, 50, 0.5f);
}

// The wall's height comes from its scale of 2, so it travels from y -1 up to 1. It rises for 1 s,
// holds until 1.25 s, and sinks until 2.25 s. The checks fall at 1.05, 1.2, 1.5 and 2.3 s, one in
// each phase and one after the return.
TEST_F(MotionObstaclesTest, WallRisesHoldsThenSinks) {
    GameObject& g = object("Wall", {0, -1, 0});
    g.transform.localScale = {1, 2, 1};
    WallMovable& w = *[&] {
        Scene::Batch batch(scene());
        auto* c = g.add<WallMovable>();
        c->isRandom = false;
        return c;
    }();
    EXPECT_FLOAT_EQ(w.height, 2);
    EXPECT_FLOAT_EQ(w.posYDown, -1);
    runSeconds(1.05); // 2 units at 2 per second
    EXPECT_NEAR(g.transform.position().y, 1, 0.05f);
    EXPECT_TRUE(w.isWaiting);
    runSeconds(0.15);
    EXPECT_NEAR(g.transform.position().y, 1, 0.05f) << "holds 0.25 s at the top";
    // At 1.5 s it has been sinking for about 0.25 s, so it is near y 0.5.
    runSeconds(0.3);
    EXPECT_FALSE(w.isDown);
    EXPECT_LT(g.transform.position().y, 0.9f);
    runSeconds(0.8);
    EXPECT_NEAR(g.transform.position().y, -1, 0.05f);
}
