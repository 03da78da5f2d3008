/*
 * Follows a collision between cars from the hit to the end of the recovery, and the ramming window
 * that decides how hard the hit is. Most tests hand a made-up collision to the impact component,
 * so the outcome does not depend on physics contact; one lets two bots really meet. During
 * recovery the car's drive values are zeroed, and a timer puts them back. The window is opened by
 * the rammer's own driving and read by the car that is hit.
 */
#include "ai/CarAI.hpp"
#include "input/InputDefaults.hpp"
#include "platform/audio/AudioSource.hpp"
#include "vehicle/CarFixture.hpp"
#include "vehicle/SurfaceManager.hpp"
#include "race/championshipM.hpp"
#include "vehicle/VKZ_Skid.hpp"
#include "vehicle/impact.hpp"

namespace {

class ImpactTest : public CarFixture {
protected:
    ImpactTest() { road(); }

    /// A car of the table on the road, started and settled; a bot when `bot`.
    CarController& car(const Vec3& at, bool bot, const Quat& heading = Math::Identity) {
        // Works from a template, not from spawn, so that the AI can be enabled for a bot before
        // the first step. No time runs here; callers step the scene before they rely on the car
        // standing.
        CarTuning tuning = firstSpec();
        GameObject& obj = scene().instantiate(CarTemplates::makeTemplate(tuning), at + Vec3{0, 0.13f, 0}, heading);
        CarController& c = *obj.get<CarController>();
        c.b_InitInputWhenGameStart = false;
        obj.get<CarAI>()->enabled = bot;
        return c;
    }
    static impact& impactOf(CarController& c) { return *c.gameObject().get<impact>(); }
    /// What the car hears when one of the other car's colliders meets it.
    static Collision hitBy(CarController& other) {
        // Only the object and its collider are filled in; the rest of the collision keeps its
        // defaults.
        Collision c;
        c.gameObject = other.Capsule_Front.get();
        c.collider = c.gameObject->get<Collider>();
        return c;
    }
};

// The flags describe the two cars, the numbers the impact that the hit car must record.
struct HitCase {
    const char* name;
    bool selfBot, otherBot, otherWindowOpen;
    float power, seconds, volume;
};

TEST_F(ImpactTest, TheOtherCarsRammingWindowDecidesBetweenASmallAndABigImpact) {
    // The big impact needs both an open window and a human in the other car. Whether the hit car
    // is a bot makes no difference to the size, as the third and fourth rows show.
    const HitCase cases[] = {
        {"two bots", true, true, false, 0.5f, 0.25f, 0.05f},
        {"player without the window", true, false, false, 0.5f, 0.25f, 0.05f},
        {"player ramming", true, false, true, 0.75f, 1.0f, 0.1f},
        {"player rammed by a player", false, false, true, 0.75f, 1.0f, 0.1f},
        {"a bot never rams", false, true, true, 0.5f, 0.25f, 0.05f},
    };
    float x = 0;
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CarController& self = car({x, 0, 0}, c.selfBot);
        CarController& other = car({x + 1, 0, 0}, c.otherBot);
        // Holds both cars on their spot, so the only speed in play is the one set below.
        self.b_CountdownActivate = other.b_CountdownActivate = true;
        runSeconds(0.5);
        impactOf(other).b_CheckBigImpactStep_Two = c.otherWindowOpen;
        self.rb->setVelocity({0, 0, 2});

        impactOf(self).onCollisionBegin(hitBy(other));
        impact& hit = impactOf(self);
        EXPECT_EQ(hit.power, c.power);
        EXPECT_EQ(hit.timerDisableAccelerationAndRotation, c.seconds);
        EXPECT_FLOAT_EQ(self.obj_CarImpact_Sound->volume(), c.volume);
        // The hit takes its power off the forward speed: 2 - 0.5 = 1.5 for a small impact and 2 -
        // 0.75 = 1.25 for a big one.
        EXPECT_NEAR(self.rb->velocity().z, 2 - c.power, 1e-3f) << "pushed back against its travel";
        EXPECT_TRUE(self.b_AccelerationImpact);
        EXPECT_EQ(self.BrakeForce, 0);
        EXPECT_EQ(self.Coeff, 0);
        EXPECT_EQ(self.CoeffZ, 0);
        // Only a bot's AI is told about the impact, which is also what makes its tyres squeal.
        EXPECT_EQ(self.carAI->b_Impact, c.selfBot);

        // Recovering: a second hit changes nothing.
        impactOf(other).b_CheckBigImpactStep_Two = !c.otherWindowOpen;
        impactOf(self).onCollisionBegin(hitBy(other));
        EXPECT_EQ(hit.power, c.power);

        // Brackets the end of the recovery: a small impact is looked at after 0.2 and 0.3 seconds,
        // a big one after 0.95 and 1.05.
        runSeconds(c.seconds - 0.05);
        EXPECT_TRUE(self.b_AccelerationImpact);
        runSeconds(0.1);
        EXPECT_FALSE(self.b_AccelerationImpact);
        EXPECT_FALSE(self.carAI->b_Impact);
        EXPECT_EQ(self.BrakeForce, 35);
        EXPECT_EQ(self.Coeff, 0.2f);
        EXPECT_EQ(self.CoeffZ, 1.5f);
        // Cars of earlier rows stay in the scene, so each pair is placed four units further along.
        x += 4;
    }
}

TEST_F(ImpactTest, OnlyAnotherCarCounts) {
    CarController& self = car({0, 0, 0}, false);
    runSeconds(0.2);
    Collision wall;
    wall.gameObject = &box("Wall", {0, 0.2f, 1}, {2, 0.4f, 0.2f}, "Wall");
    impactOf(self).onCollisionBegin(wall);
    EXPECT_FALSE(self.b_AccelerationImpact);
    // 35 is the normal brake force; an accepted hit would have set it to 0.
    EXPECT_EQ(self.BrakeForce, 35);
}

TEST_F(ImpactTest, TwoBotsDrivingIntoEachOtherBothTakeTheSmallImpact) {
    CarController& a = car({0, 0, -1}, true);
    CarController& b = car({0, 0, 1}, true, Math::euler(0, 180, 0));
    bool hitA = false, hitB = false;
    int f = 0;
    for (; f < 120 && !(hitA && hitB); ++f) {
        frames(1);
        // The flags are latched because a small impact lasts only 0.25 seconds, so the first car
        // may have recovered before the second one registers its hit.
        hitA = hitA || a.b_AccelerationImpact;
        hitB = hitB || b.b_AccelerationImpact;
    }
    EXPECT_TRUE(hitA && hitB);
    EXPECT_GT(f, 10) << "they drove into each other, they did not start touching";
    EXPECT_EQ(impactOf(a).power, 0.5f);
    EXPECT_EQ(impactOf(b).power, 0.5f);
}

TEST_F(ImpactTest, AfterItsRecoveryASlidingCarGetsTheGripOfItsGroundBack) {
    auto table = std::make_shared<grip_Datas>();
    // The sand entry carries a brake force of 80, which cannot be mistaken for the 35 that a car
    // without the sliding system gets back.
    table->listOfSurface = {_Surface{}, _Surface{"Sand", 4, 0.6f, 80, 0.9f, 12}};
    scene().create("Surface_Manager").add<SurfaceManager>()->grip = table;
    box("Sand", {0, -0.04f, 0}, {6, 0.1f, 6}, "Sand");
    CarTuning tuning = firstSpec();
    tuning.b_UseSlidingSystem = true;
    CarController& self = spawn(tuning, {0, 0.05f, 0});
    CarController& other = car({4, 0, 0}, true);
    self.b_InitInputWhenGameStart = false;
    runSeconds(0.5);
    // Without this check the last one could pass or fail for the wrong reason: the sand must
    // already be in effect before the hit.
    ASSERT_EQ(self.BrakeForce, 80);
    impactOf(self).onCollisionBegin(hitBy(other));
    // Just past the 0.25 seconds of a small impact, which is what a bot causes.
    runSeconds(0.3);
    EXPECT_FALSE(self.b_AccelerationImpact);
    EXPECT_EQ(self.BrakeForce, 80) << "the sand's own value, not the fixed recovery value";
    EXPECT_EQ(self.Coeff, 0.2f);
}

// --- ramming window -------------------------------------------------------------------------

TEST_F(ImpactTest, FullSpeedForHalfASecondThenSteeringOpensTheRammingWindow) {
    InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
    CarController& self = car({0, 0, -30}, false);
    self.b_InitInputWhenGameStart = true;
    runSeconds(0.3);
    impact& w = impactOf(self);
    input.press(KeyCode::UpArrow);
    // The car needs most of this second just to reach its top speed, so the half second at full
    // speed is not over yet.
    runSeconds(1.0);
    EXPECT_FALSE(w.b_CheckBigImpactStep_One) << "not yet at full speed for long";
    runSeconds(1.0);
    ASSERT_TRUE(w.b_CheckBigImpactStep_One);
    EXPECT_FALSE(w.b_CheckBigImpactStep_Two) << "opens only when steering";

    input.press(KeyCode::RightArrow);
    runSeconds(0.2);
    EXPECT_TRUE(w.b_CheckBigImpactStep_Two);
    input.release(KeyCode::RightArrow);
    runSeconds(0.1);
    EXPECT_FALSE(w.b_CheckBigImpactStep_Two) << "straightening closes it";
    EXPECT_FALSE(w.b_CheckBigImpactStep_One);
    // A full second at speed would be long enough to arm the window again, so something else holds
    // it back: the car must first slow down.
    runSeconds(1);
    EXPECT_FALSE(w.b_CheckBigImpactStep_One) << "the steering is remembered until the car slows down";

    // Braking clears the remembered steering, and two seconds of throttle arm step one again. A
    // failed ASSERT in here leaves only the lambda, not the test.
    auto slowDownAndRegainSpeed = [&] {
        input.release(KeyCode::UpArrow);
        input.press(KeyCode::DownArrow);
        runSeconds(0.4);
        input.release(KeyCode::DownArrow);
        input.press(KeyCode::UpArrow);
        runSeconds(2);
        ASSERT_TRUE(w.b_CheckBigImpactStep_One);
    };
    slowDownAndRegainSpeed();
    input.press(KeyCode::LeftArrow);
    // Looks at 0.4 and then 0.6 seconds, either side of the half second limit.
    runSeconds(0.4);
    EXPECT_TRUE(w.b_CheckBigImpactStep_Two);
    runSeconds(0.2);
    EXPECT_FALSE(w.b_CheckBigImpactStep_Two) << "half a second of steering closes it";
    input.release(KeyCode::LeftArrow);

    // Slowing down with the wheel still turned keeps it open.
    slowDownAndRegainSpeed();
    input.press(KeyCode::LeftArrow);
    runSeconds(0.1);
    ASSERT_TRUE(w.b_CheckBigImpactStep_Two);
    input.release(KeyCode::UpArrow);
    input.press(KeyCode::DownArrow);
    // Together with the 0.1 seconds above this is longer than the half second that closed the
    // window at full speed.
    runSeconds(0.6);
    EXPECT_LT(Math::magnitude(self.rb->velocity()), self.MaxSpeed);
    EXPECT_FALSE(w.b_CheckBigImpactStep_One);
    EXPECT_TRUE(w.b_CheckBigImpactStep_Two);
}

} // namespace

// The manager exists and has its switch set before the car is made, and two frames run before
// looking, so the car can act on it. With the switch off the skid component is gone from the car.
TEST_F(ImpactTest, TheChampionshipManagersSwitchTakesTheSkidMarksOffEveryCar) {
    for (bool skidMarks : {true, false}) {
        GameObject& managerObject = scene().create("championshipManager");
        championshipM& manager = *managerObject.add<championshipM>();
        manager.b_GlobalSkidMark = skidMarks;
        CarController& c = car({0, 0, 0}, false);
        frames(2);
        EXPECT_EQ(c.gameObject().get<VKZ_Skid>() != nullptr, skidMarks);
        // Both objects go before the second pass, so the manager with the other setting is the
        // only one there.
        scene().destroy(&managerObject);
        scene().destroy(&c.gameObject());
        frames(1);
    }
}
