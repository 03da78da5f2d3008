/*
 * Checks how the car's drive model turns input into throttle, steering, grip, thrust and respawn
 * requests, one fixed step of h seconds at a time. The input tests set keys, axes and touch flags
 * on a car without a body, poll them, then call a single stage such as throttleInput or
 * steeringInput and compare the controller's fields with rate times h. The tests on a body first
 * let a car settle on a road, then call one stage, a whole step or many engine frames. A model
 * object is built afresh for nearly each call, so what builds up over steps is read from and
 * written to the CarController.
 */
#include <algorithm>
#include "ai/CarAI.hpp"
#include "platform/core/Log.hpp"
#include "vehicle/CarFixture.hpp"

namespace {
using Variant = CarDriveModel::Variant;

class CarDriveModelTest : public CarFixture {
protected:
    /// A car without a body, for the input state machines.
    CarController& bareCar(bool bot = false) {
        GameObject& obj = scene().create("Car");
        auto* car = obj.add<CarController>();
        car->b_InitInputWhenGameStart = false;
        car->b_AutoAcceleration = bot;
        // A curve that is 1 everywhere takes the build-up out of steering, so each step turns by
        // the full 6 * h and the tables can expect exact values.
        car->curveRotation = AnimationCurve::linear(0, 1, 1, 1);
        return *car;
    }
    /// A car from the table standing on a flat road, settled on its springs.
    CarController& carOnRoad(bool sliding = false, const Vec3& at = {0, 0, 0}) {
        // A road laid earlier by the test is kept, which lets the slope test tilt its road first
        // and still use this helper.
        if (!scene().find("Road")) road();
        CarTuning tuning = firstSpec();
        tuning.b_UseSlidingSystem = sliding;
        CarController& car = spawn(tuning, at);
        car.b_InitInputWhenGameStart = false;
        runSeconds(1.5);
        return car;
    }
    // Runs one whole model step by direct call, outside the engine's frame, so the fields and
    // velocity can be read right after it.
    void step(CarController& car, Variant v = Variant::First) { CarDriveModel(car, v).run(); }
};

// --- throttle -------------------------------------------------------------------------------

enum class Pedal { Accelerate, Brake, Neither };

// One row of pedal input and the rule expected to win. The keys, the two axes and the touch flags
// are all applied together, so a row can set several at once to show which is looked at first.
struct ThrottleCase {
    const char* name;
    bool sharedAxis;
    bool bot;
    std::vector<KeyCode> keys;
    float pedalAxis; ///< Joystick1Axis6 (the shared axis when sharedAxis)
    float brakeAxis; ///< Joystick1Axis5
    // Copied to b_btn_Acce and b_btn_Break, the touch buttons, which are also the one input a bot
    // obeys.
    bool acce, brake;
    Pedal expected;
};

TEST_F(CarDriveModelTest, ThrottleFollowsTheFirstRuleThatHolds) {
    // The rows pin both order and thresholds. Accelerating is tested before braking, so both keys
    // give Accelerate. A separate trigger must reach 1 (0.99 does nothing) while the brake answers
    // at 0.05. On a shared axis the sign picks the pedal and 0.5 still counts as centred.
    const ThrottleCase cases[] = {
        {"up key", false, false, {KeyCode::UpArrow}, 0, 0, false, false, Pedal::Accelerate},
        {"both keys accelerate", false, false, {KeyCode::UpArrow, KeyCode::DownArrow}, 0, 0, false, false, Pedal::Accelerate},
        {"down key", false, false, {KeyCode::DownArrow}, 0, 0, false, false, Pedal::Brake},
        {"trigger fully pressed", false, false, {}, 1, 0, false, false, Pedal::Accelerate},
        {"trigger nearly pressed", false, false, {}, 0.99f, 0, false, false, Pedal::Neither},
        {"brake trigger touched", false, false, {}, 0, 0.05f, false, false, Pedal::Brake},
        {"touch accelerate and brake", false, false, {}, 0, 0, true, true, Pedal::Accelerate},
        {"touch brake", false, false, {}, 0, 0, false, true, Pedal::Brake},
        {"nothing", false, false, {}, 0, 0, false, false, Pedal::Neither},
        {"shared axis pushed", true, false, {}, -0.6f, 0, false, false, Pedal::Accelerate},
        {"shared axis pulled", true, false, {}, 0.6f, 0, false, false, Pedal::Brake},
        {"shared axis centred", true, false, {}, 0.5f, 0, false, false, Pedal::Neither},
        {"bot ignores keys", false, true, {KeyCode::UpArrow}, 1, 0, false, false, Pedal::Neither},
        {"bot flag", false, true, {}, 0, 0, false, true, Pedal::Brake},
    };
    for (const ThrottleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CarController& car = bareCar(c.bot);
        car.Input_Accelerator = "Joystick1Axis6";
        // Giving both inputs the same axis name is what puts the model in its shared-axis mode; no
        // other setting is involved.
        car.Input_Break = c.sharedAxis ? "Joystick1Axis6" : "Joystick1Axis5";
        // Starting at 0.5 leaves room on both sides, so no limit at 0 or 1 can hide the rate of a
        // single step.
        car.Input_Acceleration = 0.5f;
        // Starts opposite to what the pedal should set: false before accelerating, true before
        // braking. A row that must leave the flag alone is compared with this same start value.
        car.b_CarMoveForward = !(c.expected == Pedal::Accelerate);
        car.b_btn_Acce = c.acce;
        car.b_btn_Break = c.brake;
        for (KeyCode k : c.keys) input.press(k);
        input.setAxis("Joystick1Axis6", c.pedalAxis);
        input.setAxis("Joystick1Axis5", c.brakeAxis);
        pollInput();

        const bool forwardBefore = car.b_CarMoveForward;
        CarDriveModel(car, Variant::First).throttleInput();
        switch (c.expected) {
        // With h = 0.02 accelerating gives 0.5 + 0.16 = 0.66, while braking and coasting both give
        // 0.5 - 0.08 = 0.42. Those two are told apart by the flags checked below.
        case Pedal::Accelerate: EXPECT_FLOAT_EQ(car.Input_Acceleration, 0.5f + 8 * h); break;
        case Pedal::Brake: EXPECT_FLOAT_EQ(car.Input_Acceleration, 0.5f - 4 * h); break;
        case Pedal::Neither: EXPECT_FLOAT_EQ(car.Input_Acceleration, 0.5f - 4 * h); break;
        }
        // The flag means that a pedal is in use, so it is true for braking as well as for
        // accelerating.
        EXPECT_EQ(car.b_CarAccelerate, c.expected != Pedal::Neither);
        // With a shared axis the direction flag keeps its value even when a pedal is recognised,
        // unlike with keys, separate triggers or touch buttons.
        if (c.sharedAxis || c.expected == Pedal::Neither)
            EXPECT_EQ(car.b_CarMoveForward, forwardBefore);
        else
            EXPECT_EQ(car.b_CarMoveForward, c.expected == Pedal::Accelerate);

        // The scripted input outlives the car, so a key left down would leak into the next row.
        // The axes need no reset because each row writes both.
        for (KeyCode k : c.keys) input.release(k);
        scene().destroy(&car.gameObject());
    }
}

// With no pedal the throttle falls by 4 * h = 0.08 a step. From 1 it is at 0.04 after 12 steps and
// gone on the 13th, at 0.26 s, hence the tolerance of one step around 0.25.
TEST_F(CarDriveModelTest, ReleasingFullThrottleTakesAQuarterSecond) {
    CarController& car = bareCar();
    car.Input_Acceleration = 1;
    int steps = 0;
    // The bound of 100 steps ends the loop with a failed check, instead of a hang, if the throttle
    // stops falling.
    while (car.Input_Acceleration > 0 && steps < 100) {
        CarDriveModel(car, Variant::First).throttleInput();
        ++steps;
    }
    EXPECT_NEAR(steps * h, 0.25f, h);
}

// --- steering -------------------------------------------------------------------------------

enum class Steer { Left, Right, Centre, Hold };

// One row of steering input on top of a steering state already under way, since the result depends
// on the side the car is turning to.
struct SteerCase {
    const char* name;
    // State before the step: -1 is left, 0 is centre, 1 is right.
    int turnDirection;
    bool flagLeft, flagRight;
    std::vector<KeyCode> keys;
    // Value of Joystick1Axis1. As a separate left axis it steers left when positive; as a shared
    // axis negative is left and positive is right.
    float leftAxis;
    bool sharedAxis;
    Steer expected;
};

TEST_F(CarDriveModelTest, SteeringFollowsTheFirstRuleThatHolds) {
    // Direct reversal is refused: from 1, a left key first yields Centre. The Hold row needs three
    // things at once, the opposite touch flag, its key and an axis off rest; the two rows after it
    // drop the axis or the key and fall back to Centre. An axis counts from 0.4, as 0.39 shows.
    const SteerCase cases[] = {
        {"left key", 0, false, false, {KeyCode::LeftArrow}, 0, false, Steer::Left},
        {"right key", 0, false, false, {KeyCode::RightArrow}, 0, false, Steer::Right},
        {"both keys: left wins from centre", 0, false, false, {KeyCode::LeftArrow, KeyCode::RightArrow}, 0, false, Steer::Left},
        {"steering right locks out left", 1, false, false, {KeyCode::LeftArrow, KeyCode::RightArrow}, 0, false, Steer::Right},
        {"reversal passes through centre", 1, false, false, {KeyCode::LeftArrow}, 0, false, Steer::Centre},
        {"separate left axis", 0, false, false, {}, 0.4f, false, Steer::Left},
        {"separate left axis too weak", 0, false, false, {}, 0.39f, false, Steer::Centre},
        {"shared axis left", 0, false, false, {}, -0.4f, true, Steer::Left},
        {"shared axis right", 0, false, false, {}, 0.4f, true, Steer::Right},
        {"touch left", 0, true, false, {}, 0, false, Steer::Left},
        {"touch right while steering left, key held", -1, false, true, {KeyCode::RightArrow}, 0.2f, false, Steer::Hold},
        {"touch right while steering left, axes at rest", -1, false, true, {KeyCode::RightArrow}, 0, false, Steer::Centre},
        {"touch right while steering left, no key", -1, false, true, {}, 0.2f, false, Steer::Centre},
        {"nothing", -1, false, false, {}, 0, false, Steer::Centre},
    };
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.name);
        CarController& car = bareCar();
        car.Input_Left = "Joystick1Axis1";
        car.Input_Right = c.sharedAxis ? "Joystick1Axis1" : "Joystick1Axis3";
        car.turnDirection = c.turnDirection;
        // The wheel position must agree with the direction it starts from: 1 gives 0.5, -1 gives
        // -0.5 and 0 gives 0.
        car.btn_Rotation = 0.5f * c.turnDirection;
        car.ReachMaxRotation = 0.5f;
        car.b_btn_Left = c.flagLeft;
        car.b_btn_Right = c.flagRight;
        for (KeyCode k : c.keys) input.press(k);
        input.setAxis("Joystick1Axis1", c.leftAxis);
        pollInput();
        const float before = car.btn_Rotation;

        CarDriveModel(car, Variant::First).steeringInput();
        switch (c.expected) {
        case Steer::Left:
            EXPECT_EQ(car.turnDirection, -1);
            // From centre one step gives 0 - 6 * 0.02 = -0.12. ReachMaxRotation, the position on
            // the steering curve, grows at the car's own CarRotationSpeed.
            EXPECT_FLOAT_EQ(car.btn_Rotation, before - 6 * h);
            EXPECT_FLOAT_EQ(car.ReachMaxRotation, 0.5f + h * car.CarRotationSpeed);
            break;
        case Steer::Right:
            EXPECT_EQ(car.turnDirection, 1);
            EXPECT_FLOAT_EQ(car.btn_Rotation, before + 6 * h);
            break;
        case Steer::Centre:
            EXPECT_EQ(car.turnDirection, 0);
            // Returning works on the size of the angle, so one formula serves both sides: 0.5 or
            // -0.5 shrinks to 0.4 in size, and 0 stays 0 instead of swinging past centre.
            EXPECT_FLOAT_EQ(std::abs(car.btn_Rotation), std::max(std::abs(before) - 5 * h, 0.0f));
            EXPECT_FLOAT_EQ(car.ReachMaxRotation, 0.5f - 5 * h);
            break;
        case Steer::Hold:
            EXPECT_EQ(car.turnDirection, c.turnDirection);
            // Exact comparison is meant here: on Hold the step must leave the values untouched,
            // not merely close.
            EXPECT_EQ(car.btn_Rotation, before);
            EXPECT_EQ(car.ReachMaxRotation, 0.5f);
            break;
        }
        for (KeyCode k : c.keys) input.release(k);
        scene().destroy(&car.gameObject());
    }
}

// The left key stays down throughout. The bot still turns right by its flag, and goes to 0 rather
// than -1 once the flag is cleared, so the key has no say in either step.
TEST_F(CarDriveModelTest, BotSteersByItsFlagsAlone) {
    CarController& bot = bareCar(true);
    input.press(KeyCode::LeftArrow);
    pollInput();
    bot.b_btn_Right = true;
    CarDriveModel(bot, Variant::First).steeringInput();
    EXPECT_EQ(bot.turnDirection, 1);
    bot.b_btn_Right = false;
    CarDriveModel(bot, Variant::First).steeringInput();
    EXPECT_EQ(bot.turnDirection, 0);
}

TEST_F(CarDriveModelTest, SteeringBuildsUpAlongItsCurve) {
    CarController& car = bareCar();
    // The curve starts at 0.2 and rises to 1, so the rate depends on how long the steering has
    // been held.
    car.curveRotation = AnimationCurve::linear(0, 0.2f, 1, 1);
    input.press(KeyCode::RightArrow);
    pollInput();
    int steps = 0;
    while (car.btn_Rotation < 1 && steps < 200) {
        CarDriveModel(car, Variant::First).steeringInput();
        ++steps;
    }
    // Exactly 1 shows that the last step is clamped to full lock and does not overshoot it.
    EXPECT_EQ(car.btn_Rotation, 1.0f);
    // The rate starts at 6 x 0.2 per second and reaches 6 once ReachMaxRotation is 1.
    EXPECT_GT(steps * h, 1 / 6.0f);
    // The time must lie between 1 / 6 = 0.17 s, the full rate from the first step, and 1 / 1.2 =
    // 0.83 s, the starting rate kept to the end.
    EXPECT_LT(steps * h, 1 / 1.2f);
}

// --- the step on a body ----------------------------------------------------------------------

TEST_F(CarDriveModelTest, SpeedNeverExceedsTheCapAfterAStep) {
    CarController& car = carOnRoad();
    struct Case {
        float random, difficulty, mobile;
    };
    // The three offsets add to MaxSpeed and the total is floored at 0. The row with -5 covers a
    // total below zero when MaxSpeed is under 5; the car must then be stopped, not driven
    // backwards.
    for (Case c : {Case{0, 0, 0}, Case{0.3f, 0.1f, 0.1f}, Case{-0.5f, -0.2f, 0}, Case{-5, 0, 0}}) {
        car.randomSpeedOffset = c.random;
        car.offsetSpeedDifficultyManager = c.difficulty;
        car.offsetSpeedForMobile = c.mobile;
        // This is a speed of about 9.9 (the root of 16 + 1 + 81). It has to lie above each cap,
        // because the check below expects the speed to equal the cap.
        car.rb->setVelocity({4, 1, 9});
        step(car);
        const float cap = std::max(car.MaxSpeed + c.random + c.difficulty + c.mobile, 0.0f);
        EXPECT_NEAR(Math::magnitude(car.rb->velocity()), cap, 1e-4f);
        // Capping must shorten the velocity without turning it. A zero vector has no direction, so
        // the angle is skipped when the cap is 0.
        if (cap > 0) { EXPECT_LT(Math::angle(car.rb->velocity(), Vec3{4, 1, 9}), 0.01f); }
    }
}

TEST_F(CarDriveModelTest, SlowGripRisesWhenNearlyStoppedEvenWhilePaused) {
    CarController& car = carOnRoad();
    car.CoeffZ = 1.5f;
    car.CoeffZWhenCarIsSlow = 10;
    // Pause is a toggle: this call pauses the car and the next one resumes it.
    car.Pause();
    step(car);
    // One step adds 40 * 0.02 = 0.8, giving 2.3, still well short of the slow-grip value of 10, so
    // no limit is involved.
    EXPECT_FLOAT_EQ(car.CoeffZ, 1.5f + 40 * h);
    car.Pause();
    car.b_btn_Acce = true; // throttle held: no slow grip
    car.CoeffZ = 1.5f;
    CarDriveModel model(car, Variant::First);
    // The throttle stage goes before slowGrip, as the button has to become throttle state before
    // the grip stage can take it into account.
    model.throttleInput();
    model.slowGrip();
    EXPECT_FLOAT_EQ(car.CoeffZ, 1.5f);
}

struct LockCase {
    const char* name;
    Variant variant;
    float lock; ///< btn_Rotation held
    // Number of the first step whose result already shows the slide, counted from 1.
    int stepsToSlide;
};

TEST_F(CarDriveModelTest, FullLockStartsTheSlideAfterItsHoldTime) {
    // Right lock: 20 at 100 per second = 0.2 s; left lock: 20 at 70 per second = 2/7 s,
    // which the 0.02 s step reaches on its 15th step.
    const LockCase cases[] = {{"first model, right", Variant::First, 1, 10},
                              {"first model, left", Variant::First, -1, 15},
                              {"sliding model, right", Variant::Sliding, 1, 10},
                              {"sliding model, left", Variant::Sliding, -1, 15}};
    CarController& car = carOnRoad();
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // tmpAngle[0] gathers the hold time as an angle up to 20. The same car serves all rows, so
        // it, the grip and the turn rate must go back to their start values for the step counts to
        // hold.
        car.tmpAngle[0] = 0;
        car.CoeffZ = car.refCoeffZ_Max;
        car.refEulerAngleVelocity = {0, 100, 0};
        car.eulerAngleVelocity = {0, 100, 0};
        // The pedal matters to the sliding model: without one it regains grip at full lock, as the
        // next test shows.
        car.b_btn_Acce = true;
        // Three steps past the start give four sliding steps, enough to see the effect grow and
        // not just begin.
        for (int i = 1; i <= c.stepsToSlide + 3; ++i) {
            car.btn_Rotation = c.lock;
            CarDriveModel model(car, c.variant);
            model.gripThrustAndHold();
            const bool sliding = i >= c.stepsToSlide;
            // For a right lock i = 9 gives 0, i = 10 gives 1 and i = 13 gives 4.
            const int slideSteps = sliding ? i - c.stepsToSlide + 1 : 0;
            if (c.variant == Variant::First) {
                // The first model slides by losing grip, 40 * 0.02 = 0.8 a step, and stops at
                // refCoeffZ_Min.
                EXPECT_FLOAT_EQ(car.CoeffZ, std::max(car.refCoeffZ_Max - 40 * h * slideSteps, car.refCoeffZ_Min)) << i;
            } else {
                // The sliding model keeps its grip and turns faster instead: 102, 104, 106, 108
                // over the four steps, held at 100 + SlideEulerAngleY if that is lower.
                EXPECT_FLOAT_EQ(car.eulerAngleVelocity.y, std::min(100 + 100 * h * slideSteps, 100 + car.SlideEulerAngleY)) << i;
                EXPECT_FLOAT_EQ(car.CoeffZ, car.refCoeffZ_Max);
            }
        }
        // Leaving full lock brings the grip and the turn rate back.
        car.btn_Rotation = 0.9f;
        const float grip = car.CoeffZ, turn = car.eulerAngleVelocity.y;
        CarDriveModel(car, c.variant).gripThrustAndHold();
        // Grip returns at 10 per second, 0.2 a step, a quarter of the speed at which it was lost,
        // and stops at the maximum.
        EXPECT_FLOAT_EQ(car.CoeffZ, std::min(grip + 10 * h, car.refCoeffZ_Max));
        // The turn rate comes down at 70 per second, slower than the 100 it rose with: 108 becomes
        // 106.6 after one step.
        if (c.variant == Variant::Sliding) { EXPECT_FLOAT_EQ(car.eulerAngleVelocity.y, turn - 70 * h); }
    }
}

TEST_F(CarDriveModelTest, SlidingModelAtFullLockWithoutPedalsRegainsGrip) {
    CarController& car = carOnRoad(true);
    // The hold is set as already complete, so the missing pedal is what keeps the slide from
    // starting.
    car.tmpAngle[0] = 20;
    car.CoeffZ = 0.7f;
    car.btn_Rotation = 1;
    car.refEulerAngleVelocity = car.eulerAngleVelocity;
    CarDriveModel(car, Variant::Sliding).gripThrustAndHold();
    EXPECT_FLOAT_EQ(car.CoeffZ, 0.7f + 10 * h);
    EXPECT_EQ(car.eulerAngleVelocity, car.refEulerAngleVelocity);
}

TEST_F(CarDriveModelTest, StandingOnTheRoadAllFourWheelsCarryTheCar) {
    CarController& car = carOnRoad();
    CarDriveModel model(car, Variant::First);
    // Cleared by hand because the settling frames have already counted wheels; the 4 below must
    // come from this one call.
    car.NumberOfWheelThatTouchGround = 0;
    model.springWheels();
    EXPECT_EQ(car.NumberOfWheelThatTouchGround, 4);
    EXPECT_FALSE(car.StopAcceleration);
    EXPECT_FLOAT_EQ(car.carAngle, 0);
}

TEST_F(CarDriveModelTest, AWallUnderAWheelStopsTheLoopAndTheThrust) {
    road();
    CarController& car = spawn(firstSpec());
    car.b_InitInputWhenGameStart = false;
    runSeconds(1.0);
    // A low wall block under the front-left wheel's ray, within its reach.
    const Vec3 wheel = car.RayCastWheels[0]->transform.position();
    // The block spans 0.07 to 0.09 below the ray's origin, so the ray meets it before the road. It
    // is small enough to stay clear of the other wheels.
    box("Wall", wheel - Vec3{0, 0.08f, 0}, {0.05f, 0.02f, 0.05f}, "Wall");
    frames(1);
    car.Btn_AccelerationActivate();
    const Vec3 before = car.rb->velocity();
    CarDriveModel model(car, Variant::First);
    // Throttle is applied first so that the car really asks for thrust; otherwise its absence
    // would prove nothing.
    model.throttleInput();
    car.NumberOfWheelThatTouchGround = 0;
    model.springWheels();
    EXPECT_TRUE(car.StopAcceleration);
    EXPECT_EQ(car.NumberOfWheelThatTouchGround, 0) << "the wall on wheel 0 skips the other wheels";

    // A whole step there: no grip, no thrust, nothing but the wall's spring and gravity.
    car.ReachMaxRotationAcc = 0.3f;
    step(car);
    EXPECT_EQ(car.ReachMaxRotationAcc, 0.3f);
    frames(1);
    // The car faces +Z, so thrust would show up in z. A small tolerance is left for the push of
    // the wall's spring.
    EXPECT_LT(std::abs(car.rb->velocity().z - before.z), 0.05f);
}

TEST_F(CarDriveModelTest, CountdownHoldsTheCarOnTheGrid) {
    CarController& car = carOnRoad();
    car.b_CountdownActivate = true;
    input.press(KeyCode::UpArrow);
    input.press(KeyCode::LeftArrow);
    const Vec3 start = car.transform().position();
    const float yaw = car.transform().eulerAngles().y;
    runSeconds(1.0);
    EXPECT_LT(Math::distance(car.transform().position(), start), 0.01f);
    EXPECT_NEAR(car.transform().eulerAngles().y, yaw, 0.1f);
    // At 8 per second the throttle is full after 0.125 s, so the car starts with full throttle the
    // moment the countdown ends. Both keys are still down for that part.
    EXPECT_EQ(car.Input_Acceleration, 1) << "inputs are smoothed while waiting";
    car.b_CountdownActivate = false;
    runSeconds(0.5);
    EXPECT_GT(Math::distance(car.transform().position(), start), 0.1f);
}

TEST_F(CarDriveModelTest, BotLeavesTheGridAtFullThrottleOnce) {
    CarController& bot = carOnRoad();
    bot.b_AutoAcceleration = true;
    bot.b_btn_Acce = true;
    bot.Input_Acceleration = 0;
    // Throttle, tmpmulti and grip are put away from their launch values, so each check below sees
    // a change made by this call.
    bot.tmpmulti = 0;
    bot.CoeffZ = 1;
    CarDriveModel(bot, Variant::First).gripThrustAndHold();
    EXPECT_FALSE(bot.b_MaxAccelerationAfterCountdown);
    EXPECT_EQ(bot.Input_Acceleration, 1);
    EXPECT_EQ(bot.tmpmulti, 1);
    EXPECT_EQ(bot.CoeffZ, bot.refCoeffZ_Max);
    EXPECT_EQ(bot.ReachMaxRotationAcc, 1);
    // With the launch flag now cleared, a second call must leave this lower throttle alone; a
    // repeated launch would put it back to 1.
    bot.Input_Acceleration = 0.5f;
    CarDriveModel(bot, Variant::First).gripThrustAndHold();
    EXPECT_EQ(bot.Input_Acceleration, 0.5f);
}

TEST_F(CarDriveModelTest, ReversingInvertsTheSteering) {
    CarController& car = carOnRoad();
    car.rb->setVelocity(car.transform().forward() * -1.0f);
    car.Input_Acceleration = -0.5f;
    CarDriveModel(car, Variant::First).drivingDirection();
    // The factor moves gradually from 1 towards -1, here to 1 - 0.06 = 0.94. On driving forward
    // again it returns faster, from -1 to -0.86 in one step.
    EXPECT_FLOAT_EQ(car.DirBackward_, 1 - 3 * h);
    car.Input_Acceleration = 0;
    car.DirBackward_ = -1;
    car.rb->setVelocity(car.transform().forward() * 1.0f);
    CarDriveModel(car, Variant::First).drivingDirection();
    EXPECT_FLOAT_EQ(car.DirBackward_, -1 + 7 * h);
}

TEST_F(CarDriveModelTest, StandingStillTheSpringsTurnToWorldUp) {
    CarController& car = carOnRoad();
    runSeconds(6);
    EXPECT_EQ(car.Slide_01, 0);
    EXPECT_EQ(car.Slide_02, 1);
    EXPECT_LT(Math::magnitude(car.rb->velocity()), 0.01f);
}

TEST_F(CarDriveModelTest, ACarLeftOnASlopeDoesNotCreepDownIt) {
    // Has to happen before carOnRoad, which then finds this road by name and settles the car on
    // the slope.
    road().transform.setRotation(Math::euler(-7, 0, 0)); // the track's slope, rising along +Z
    CarController& car = carOnRoad();
    car.Btn_AccelerationActivate();
    runSeconds(0.6);
    car.Btn_AccelerationDeactivate();
    float highest = car.transform().position().z;
    // 600 frames are 10 s. The highest point is updated as the car coasts on uphill, so the check
    // measures any roll back from the peak and not from where the pedal was released.
    for (int f = 0; f < 600; ++f) {
        frames(1);
        highest = std::max(highest, car.transform().position().z);
        ASSERT_GT(car.transform().position().z, highest - 0.01f) << "rolled back down at frame " << f;
    }
    EXPECT_LT(Math::magnitude(car.rb->velocity()), 0.01f);
    EXPECT_EQ(car.Slide_01, 0);
    EXPECT_EQ(car.Slide_02, 1);
}

struct StuckCase {
    const char* name;
    bool bot;
    bool onWheels;
    // The timer runs out at 3 s and again at 6 s, which leaves 0.1 s of margin.
    int expectedRespawns; ///< in 6.1 s standing still
};

TEST_F(CarDriveModelTest, SlidingModelStuckTimerCallsForARespawnEveryThreeSeconds) {
    // Wheels on the ground exempt a human, who may simply be waiting, but not a bot.
    const StuckCase cases[] = {{"human on its back", false, false, 2},
                               {"human on its wheels", false, true, 0},
                               {"bot standing still", true, true, 2}};
    road();
    float x = 0;
    for (const StuckCase& c : cases) {
        SCOPED_TRACE(c.name);
        CarTuning tuning = firstSpec();
        tuning.b_UseSlidingSystem = true;
        CarController& car = spawn(tuning, {x, 0, 0}, c.onWheels ? 0.13f : 1.0f);
        x += 3;
        car.b_InitInputWhenGameStart = false;
        car.b_AutoAcceleration = c.bot;
        frames(1);
        // Set again so that the row's value holds whatever the car's first frame did to it.
        car.b_AutoAcceleration = c.bot;
        if (!c.onWheels) car.rb->useGravity = false; // hangs in the air: no wheel touches
        runSeconds(1.0);
        // Settling has already let the timer run, so it restarts from 0 to make the 6.1 s window
        // exact.
        car.timerBeforeRespawn = 0;
        auto log = Log::capture();
        runSeconds(6.1);
        const std::vector<std::string> lines = log.lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Car Respawn"), c.expectedRespawns);
        scene().destroy(&car.gameObject());
        frames(1);
    }
}

TEST_F(CarDriveModelTest, RespawnKeyOnlyForAHumanWhileRacing) {
    CarController& car = carOnRoad();
    input.press(KeyCode::H);
    {
        auto log = Log::capture();
        frames(3);
        const std::vector<std::string> lines = log.lines();
        // Searching for the second line from the first one onward also checks their order: the key
        // is logged before the respawn it asks for.
        auto asked = std::find(lines.begin(), lines.end(), "Respawn");
        ASSERT_NE(asked, lines.end());
        EXPECT_NE(std::find(asked, lines.end(), "Car Respawn"), lines.end());
    }
    car.b_CountdownActivate = true;
    {
        auto log = Log::capture();
        frames(3);
        EXPECT_TRUE(log.lines().empty());
    }
}

} // namespace
