/*
 * Checks how a car's front sensor cuts the car's speed when something stands just ahead. Each test
 * spawns a car, places boxes relative to the sensor object, runs a frame, then sets the velocity
 * by hand and calls the sensor's step directly. The speed left on the rigid body afterwards is the
 * result that is checked.
 */
#include "vehicle/CarFixture.hpp"
#include "vehicle/SlowDownCar.hpp"

namespace {

class SlowDownCarTest : public CarFixture {};

struct AheadCase {
    const char* name;
    bool obstacle;   ///< a wall right ahead of the front sensor
    bool ramp;       ///< the road rising ahead instead
    bool forward;    ///< last throttle input was forward
    float expectedZ; ///< forward speed after one sensor step, from 2
};

TEST_F(SlowDownCarTest, DrivingIntoSomethingRightAheadBleedsSpeed) {
    // One braking step multiplies forward speed by 0.98, so 2 becomes 1.96; the other rows must
    // leave it at 2.
    const AheadCase cases[] = {
        {"wall ahead", true, false, true, 1.96f},
        {"wall ahead while reversing", true, false, false, 2},
        {"nothing ahead", false, false, true, 2},
        {"road rising ahead", false, true, true, 2},
    };
    float x = 0;
    for (const AheadCase& c : cases) {
        SCOPED_TRACE(c.name);
        CarController& car = spawn(firstSpec(), {x, 5, 0});
        car.b_InitInputWhenGameStart = false;
        GameObject& front = car.transform().find("Front_Ray_SlowCar")->gameObject();
        const Vec3 at = front.transform.position();
        if (c.obstacle) box("Wall", at + Vec3{0, 0, 0.15f}, {1, 1, 0.1f}, "Wall");
        if (c.ramp) box("Ramp", at + Vec3{0, -0.01f, 0.1f}, {1, 0.02f, 1}).transform.setLocalEulerAngles({-30, 0, 0});
        frames(1);
        // Proves the ramp really lies in the sensor's path; otherwise an unchanged speed could
        // just mean that the ray missed.
        if (c.ramp) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::raycast(at, Math::Forward, 0.2f, Physics::kDefaultRaycastLayers, &hit));
            ASSERT_EQ(hit.gameObject->name, "Ramp") << "the sensor's ray meets the rising road";
        }
        car.rb->useGravity = false;
        car.b_CarMoveForward = c.forward;
        car.rb->setVelocity({0, 0, 2});
        front.get<SlowDownCar>()->onStep();
        EXPECT_NEAR(car.rb->velocity().z, c.expectedZ, 1e-4f);
        // Moves the next car 3 units sideways, away from the boxes left by earlier cases.
        x += 3;
    }
}

TEST_F(SlowDownCarTest, ACarAheadIsLookedForEveryFewStepsAndThenWatchedEveryStep) {
    CarController& car = spawn(firstSpec(), {0, 5, 0});
    car.b_InitInputWhenGameStart = false;
    GameObject& front = car.transform().find("Front_Ray_SlowCar")->gameObject();
    SlowDownCar& sensor = *front.get<SlowDownCar>();
    GameObject& ahead = box("Other", front.transform.position() + Vec3{0, 0, 0.15f}, {0.3f, 0.1f, 0.1f}, "Car");
    ahead.layer = CarTemplates::kCarLayer;
    frames(1);
    car.rb->useGravity = false;
    car.rb->setVelocity({0, 0, 2});
    int firstSeen = -1;
    // Stops at the first slowdown, so the steps that follow start with the car ahead already
    // noticed.
    for (int k = 0; k < SlowDownCar::kCarCheckSteps && firstSeen < 0; ++k) {
        sensor.onStep();
        if (car.rb->velocity().z < 2) firstSeen = k;
    }
    ASSERT_GE(firstSeen, 0) << "seen within one round of looks";
    for (int k = 0; k < 3; ++k) {
        const float before = car.rb->velocity().z;
        sensor.onStep();
        EXPECT_NEAR(car.rb->velocity().z, before * 0.98f, 1e-4f) << "every step while it stays";
    }
    scene().destroy(&ahead);
    frames(1);
    // Restores 2 after the braking above, so an exact match shows that no further factor was
    // applied.
    car.rb->setVelocity({0, 0, 2});
    sensor.onStep();
    EXPECT_EQ(car.rb->velocity().z, 2);
}

} // namespace
