/*
 * Exercises what a car shows and sounds like while it drives: body roll, wheel spin, steering
 * angle, engine pitch and suspension travel. Most tests settle one car, set its state by hand and
 * call a single feedback step, so the expected value is exactly one step's change. The steering
 * test and the last one run the scene instead. That last test uses a fixture without drawing and
 * expects the same parts to stay still.
 */
#include "ai/CarAI.hpp"
#include "platform/audio/AudioSource.hpp"
#include "vehicle/CarFixture.hpp"
#include "vehicle/CarVisualFeedback.hpp"

namespace {

class CarVisualFeedbackTest : public CarFixture {
protected:
    // Drawing has to be on before a car is stepped, because the look is left alone when nothing is
    // drawn.
    CarVisualFeedbackTest() { drawFrames(); }
    // The first call lays the road, spawns the car and lets it settle for a second. Later calls
    // return the same car, so a test can ask for it freely without a second spawn.
    CarController& car() {
        if (!car_) {
            road();
            car_ = &spawn(firstSpec());
            car_->b_InitInputWhenGameStart = false;
            runSeconds(1.0);
        }
        return *car_;
    }
    CarController* car_ = nullptr;
};

TEST_F(CarVisualFeedbackTest, BodyRollsAwayFromTheTurn) {
    // One row is a starting state and the roll expected after a single step. Human rows are driven
    // by turnDirection, bot rows by the heading angle: the last row has a turnDirection of -1 yet
    // expects no roll, because 10 degrees off is too little.
    struct Case {
        const char* name;
        bool bot;
        int turnDirection;
        float speed, heading, expected;
    };
    const Case cases[] = {
        {"human steering right", false, 1, 1, 0, -100 * h},
        {"human steering left", false, -1, 1, 0, 100 * h},
        {"human too slow", false, 1, 0.1f, 0, 0},
        {"bot off its heading", true, 1, 1, 30, -10 * h},
        {"bot on its heading", true, -1, 1, 10, 0},
    };
    CarController& c = car();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.b_AutoAcceleration = k.bot;
        c.carAI->angle = k.heading;
        c.turnDirection = k.turnDirection;
        // Roll builds up from the previous value, so it goes back to level before each row.
        c.tmpFakeBodyRotation = 0;
        c.rb->setVelocity(c.transform().forward() * k.speed);
        CarVisualFeedback::bodyRoll(c, h);
        EXPECT_FLOAT_EQ(c.tmpFakeBodyRotation, k.expected);
        // The Euler angle may read back as 358 for a roll of -2; the signed difference from 0
        // makes the two comparable.
        EXPECT_NEAR(Math::deltaAngle(0, c.Grp_BodyPlusBlobShadow->transform.localEulerAngles().z), k.expected, 1e-3f);
    }
}

TEST_F(CarVisualFeedbackTest, WheelsSpinOnlyAboveWalkingPace) {
    CarController& c = car();
    const Quat before = c.Wheel_Z_Rotate[0]->transform.localRotation;
    c.rb->setVelocity(c.transform().forward() * 0.35f);
    CarDriveModel(c, CarDriveModel::Variant::First).centreOfMassAndTurnRamp();
    EXPECT_EQ(c.Wheel_Z_Rotate[0]->transform.localRotation, before);
    // The slow call left the rotation untouched, so the earlier reading still serves as the start.
    // At speed 1 one step turns the wheel by 1000 * 1 * h degrees.
    c.rb->setVelocity(c.transform().forward() * 1.0f);
    CarDriveModel(c, CarDriveModel::Variant::First).centreOfMassAndTurnRamp();
    EXPECT_NEAR(Math::angle(c.Wheel_Z_Rotate[0]->transform.localRotation, before), 1000 * 1.0f * h, 0.05f);
}

TEST_F(CarVisualFeedbackTest, FrontWheelsShowTheSteeringEvenAtRest) {
    CarController& c = car();
    c.b_btn_Right = true;
    runSeconds(0.5);
    EXPECT_FLOAT_EQ(c.tmpAngle[1], 20);
    EXPECT_NEAR(c.Wheel_X_Rotate[0]->transform.localEulerAngles().y, 20, 1e-3f);
    // Wheel 2 is a rear one and must not steer.
    EXPECT_NEAR(c.Wheel_X_Rotate[2]->transform.localEulerAngles().y, 0, 1e-3f);
}

TEST_F(CarVisualFeedbackTest, EnginePitchFollowsTheSpeed) {
    CarController& c = car();
    c.audio_->setPitch(0.5f);
    CarVisualFeedback::enginePitch(c, true, c.MaxSpeed, h);
    EXPECT_FLOAT_EQ(c.audio_->pitch(), 0.5f + h);
    // Each call moves the pitch by at most h, so 100 calls are enough to run into the ceiling and
    // show that it holds there.
    for (int i = 0; i < 100; ++i) CarVisualFeedback::enginePitch(c, true, c.MaxSpeed, h);
    EXPECT_FLOAT_EQ(c.audio_->pitch(), c.MaxAudioPitch + 0.5f);
    for (int i = 0; i < 100; ++i) CarVisualFeedback::enginePitch(c, false, c.MaxSpeed, h);
    EXPECT_FLOAT_EQ(c.audio_->pitch(), 0.5f);
    // Waiting on the grid the engine revs with the throttle.
    c.b_CountdownActivate = true;
    c.Input_Acceleration = 0.5f;
    for (int i = 0; i < 100; ++i) CarVisualFeedback::enginePitch(c, true, 0, h);
    EXPECT_FLOAT_EQ(c.audio_->pitch(), 0.5f * c.MaxAudioPitch + 0.5f);
}

TEST_F(CarVisualFeedbackTest, WheelPivotsFollowTheGroundAndHangWhenInTheAir) {
    CarController& c = car();
    const float rest = c.Wheel_X_RefLocalPosition[0];
    Transform& pivot = c.Wheel_X_Rotate[0]->transform;
    EXPECT_GT(pivot.localPosition.y, rest) << "on the ground the spring is compressed";
    EXPECT_LE(pivot.localPosition.y, 0);
    const float onGround = pivot.localPosition.y;
    RaycastHit close;
    close.distance = 0.05f;
    CarVisualFeedback::placeWheel(c, 0, close, h);
    // A hit this close would push the wheel up into the body, so the pivot stops at its origin.
    EXPECT_EQ(pivot.localPosition, Vec3{0});
    pivot.localPosition = {0, onGround, 0};
    CarVisualFeedback::relaxWheel(c, 0, h);
    // One step lowers the wheel by h but not below its rest height, hence the max.
    EXPECT_FLOAT_EQ(pivot.localPosition.y, std::max(onGround - h, rest));
}

} // namespace

namespace {
// Leaves out the drawing call that the fixture above makes, which is the only difference in setup.
class CarLookHeadless : public CarFixture {};
} // namespace

TEST_F(CarLookHeadless, TheDriveStepLeavesTheLookAloneWhenNothingIsDrawn) {
    road();
    CarController& c = spawn(firstSpec());
    c.b_InitInputWhenGameStart = false;
    c.b_btn_Right = true;
    runSeconds(1.0);
    GameObject& pivot = *c.Wheel_X_Rotate[0];
    // Taken after a second of driving, so these two readings cover the next half second, while the
    // identity checks below cover the whole run.
    const Vec3 rest = pivot.transform.localPosition;
    const Quat spin = c.Wheel_Z_Rotate[0]->transform.localRotation;
    c.rb->setVelocity(c.transform().forward() * 1.0f);
    runSeconds(0.5);
    EXPECT_EQ(pivot.transform.localPosition, rest);
    EXPECT_EQ(pivot.transform.localRotation, Math::Identity) << "no steering shown";
    EXPECT_EQ(c.Wheel_Z_Rotate[0]->transform.localRotation, spin) << "no spin";
    EXPECT_EQ(c.Grp_BodyPlusBlobShadow->transform.localRotation, Math::Identity) << "no roll";
}
