/*
 * Turns the car table into inventory templates, then clones and drives the cars to show that the
 * data, the parts and the handling fit together. The first three tests look at structure only and
 * need no simulated time. The other three walk the whole table, spawn each car on a road and step
 * the scene before measuring. Their limits judge the tuning data as much as the code, so a changed
 * table entry alone can make them fail.
 */
#include <algorithm>
#include <set>
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "data/InventoryCar.hpp"
#include "platform/audio/AudioSource.hpp"
#include "vehicle/CarFixture.hpp"

namespace {

class CarTemplatesTest : public CarFixture {
protected:
    // The table is loaded on the first call and kept in a function static, so the returned
    // reference stays valid and the tests read the same specs.
    static const std::vector<std::vector<CarTuning>>& table() {
        static const CarTable shipped = CarTableFile::load();
        return shipped.slots;
    }
    /// Height of the ray origins above the road and the body's vertical speed.
    static float rideHeight(const CarController& car) { return car.RayCastWheels[0]->transform.position().y; }
};

TEST_F(CarTemplatesTest, EverySlotOffersThreeDifferentCarsOneOfThemSliding) {
    auto inventory = CarTemplates::inventory(CarTableFile::load());
    ASSERT_EQ(inventory->inventoryItem.size(), 4u);
    std::set<std::string> names;
    std::set<std::tuple<float, float, float>> colours;
    for (std::size_t slot = 0; slot < table().size(); ++slot) {
        const std::vector<CarTuning>& cars = table()[slot];
        EXPECT_GE(cars.size(), 3u);
        EXPECT_EQ(inventory->inventoryItem[slot].Cars.size(), cars.size());
        EXPECT_TRUE(std::any_of(cars.begin(), cars.end(), [](const CarTuning& s) { return s.b_UseSlidingSystem; })) << slot;
        std::set<CarTuning::Shape> shapes;
        for (const CarTuning& s : cars) {
            names.insert(s.name);
            colours.insert({s.bodyColor.r, s.bodyColor.g, s.bodyColor.b});
            shapes.insert(s.shape);
        }
        EXPECT_GE(shapes.size(), 2u) << "slot " << slot << " needs cars of different shapes";
    }
    // Sets drop duplicates, so two differently named cars painted alike leave fewer colours than
    // names.
    EXPECT_EQ(names.size(), colours.size());
    // Twelve is four slots of three cars. With a table of just that size, a name used twice
    // anywhere brings the count to 11 and fails.
    EXPECT_GE(names.size(), 12u);
}

TEST_F(CarTemplatesTest, TheInventoryCarriesTheTablesSwitchesAndATemplatePerCar) {
    CarTable t;
    t.b_mobile = true;
    t.mobileMaxSpeedOffset = 0.3f;
    t.mobileWheelStearingOffsetReactivity = -0.2f;
    t.b_Countdown = false;
    t.b_LapCounter = false;
    // The slots are uneven and mix cars from different shipped slots. Flattening them, or falling
    // back to the shipped table, would give wrong counts here or a wrong clone name below.
    t.slots = {{table()[0][0], table()[1][1]}, {table()[2][0]}};
    const auto inventory = CarTemplates::inventory(t);
    EXPECT_TRUE(inventory->b_mobile);
    EXPECT_EQ(inventory->mobileMaxSpeedOffset, 0.3f);
    EXPECT_EQ(inventory->mobileWheelStearingOffsetReactivity, -0.2f);
    EXPECT_FALSE(inventory->b_Countdown);
    EXPECT_FALSE(inventory->b_LapCounter);
    ASSERT_EQ(inventory->inventoryItem.size(), 2u);
    ASSERT_EQ(inventory->inventoryItem[0].Cars.size(), 2u);
    ASSERT_EQ(inventory->inventoryItem[1].Cars.size(), 1u);
    GameObject& obj = scene().instantiate(inventory->inventoryItem[0].Cars[1], {0, 1, 0}, Math::Identity);
    EXPECT_EQ(obj.name, table()[1][1].name + "(Clone)");
}

TEST_F(CarTemplatesTest, ACloneCarriesEveryPartTheGameLooksUp) {
    GameObject& obj = scene().instantiate(CarTemplates::makeTemplate(table()[0][0]), {0, 1, 0}, Math::Identity);
    auto* car = obj.get<CarController>();
    ASSERT_TRUE(car);
    EXPECT_EQ(obj.name, table()[0][0].name + "(Clone)");
    EXPECT_EQ(obj.tag, "Car");
    EXPECT_TRUE(obj.get<Rigidbody>());
    EXPECT_TRUE(obj.get<CarPathFollow>());
    ASSERT_TRUE(obj.get<CarAI>());
    // The AI component is present but starts disabled. A clone becomes a bot only when something
    // enables it, as the impact and skid mark fixtures do.
    EXPECT_FALSE(obj.get<CarAI>()->enabled);
    ASSERT_EQ(car->RayCastWheels.size(), 4u);
    ASSERT_EQ(car->Wheel_X_Rotate.size(), 4u);
    ASSERT_EQ(car->Wheel_Z_Rotate.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(car->RayCastWheels[i] && car->Wheel_X_Rotate[i] && car->Wheel_Z_Rotate[i]) << i;
        // The spin node sits below the steering node, so steering a front wheel carries its
        // spinning part along while each node keeps its own rotation.
        EXPECT_TRUE(car->Wheel_Z_Rotate[i]->transform.isChildOf(car->Wheel_X_Rotate[i]->transform));
    }
    // Wheels 0 and 1 are the front ones.
    EXPECT_GT(car->RayCastWheels[0]->transform.localPosition.z, car->RayCastWheels[2]->transform.localPosition.z);
    ASSERT_EQ(car->Wheel_X_RefLocalPosition.size(), 4u);
    // This stored height is where a hanging wheel comes to rest, so it has to equal the pivot's
    // height in the template.
    EXPECT_EQ(car->Wheel_X_RefLocalPosition[0], car->Wheel_X_Rotate[0]->transform.localPosition.y);
    for (const Ref<GameObject>* part : {&car->Capsule_Front, &car->Capsule_Rear, &car->BodyCollider, &car->t_ApplyForce,
                                        &car->camTarget, &car->frontCapsuleCollider, &car->Grp_BodyPlusBlobShadow,
                                        &car->pivotCarSelection})
        EXPECT_TRUE(*part);
    EXPECT_TRUE(car->Capsule_Front->get<Collider>() && car->BodyCollider->get<Collider>());
    EXPECT_TRUE(car->ColliderCarOnBack && car->ColliderCarOnBack->isTrigger);
    const auto triggers = obj.getAll<Collider>();
    EXPECT_TRUE(std::any_of(triggers.begin(), triggers.end(), [](Collider* c) { return c->isTrigger; }));
    EXPECT_TRUE(car->audio_ && car->objSkid_Sound && car->obj_CarImpact_Sound && car->hexsound);
    EXPECT_TRUE(car->RespawnCloud);
    EXPECT_TRUE(obj.get<CarAI>()->obj_pivotCheckCarCollisionFrontRight && obj.get<CarAI>()->obj_pivotCheckCarCollisionRearRight);
    EXPECT_FALSE(car->curveRotation.empty() || car->curveAcceleration.empty() || car->curve_01.empty());
}

TEST_F(CarTemplatesTest, EveryCarRidesItsSpringsWithoutBouncingOrTouchingTheRoad) {
    road();
    float x = 0;
    std::vector<CarController*> cars;
    for (const auto& slot : table())
        for (const CarTuning& tuning : slot) {
            // Cars stand one unit apart along x, so the whole table settles on one road in a
            // single run.
            cars.push_back(&spawn(tuning, {x, 0, 0}, 0.2f));
            x += 1;
        }
    runSeconds(1.5);
    std::vector<float> settled;
    for (CarController* car : cars) settled.push_back(rideHeight(*car));
    // Holds the largest departure from the settled height over all cars and all 60 frames, so one
    // bobbing car is enough to fail the test.
    float worst = 0;
    for (int f = 0; f < 60; ++f) {
        frames(1);
        for (std::size_t i = 0; i < cars.size(); ++i) worst = std::max(worst, std::abs(rideHeight(*cars[i]) - settled[i]));
    }
    EXPECT_LT(worst, 0.002f) << "a settled car does not bob";
    for (CarController* car : cars) {
        SCOPED_TRACE(car->gameObject().name);
        EXPECT_EQ(car->NumberOfWheelThatTouchGround, 4);
        EXPECT_GT(rideHeight(*car), 0.09f);
        EXPECT_LT(rideHeight(*car), 0.18f);
        // The y of a unit vector cannot pass 1, so this limit only leaves room for rounding. The
        // lower limit of 0.999 allows a tilt of about 2.6 degrees.
        EXPECT_LT(car->transform().up().y, 1.0f + 1e-6f);
        EXPECT_GT(car->transform().up().y, 0.999f);
        // The body's lowest collider stays clear of the road.
        for (Collider* c : car->gameObject().getAllInChildren<Collider>())
            if (!c->isTrigger) { EXPECT_GT(c->bounds().min().y, 0.03f) << c->gameObject().name; }
    }
}

TEST_F(CarTemplatesTest, EveryCarReachesItsSpeedCapInOneToTwoSeconds) {
    road(200);
    for (const auto& slot : table())
        for (const CarTuning& tuning : slot) {
            SCOPED_TRACE(tuning.name);
            CarController& car = spawn(tuning, {0, 0, -80});
            car.b_InitInputWhenGameStart = false;
            runSeconds(1.0);
            car.Btn_AccelerationActivate();
            double t = 0;
            // Stops at 97 percent of the cap, since the last stretch may be approached very
            // slowly. A car that never gets there leaves the loop at about 5 seconds and then
            // fails the 2.2 second limit instead of hanging the test.
            while (Math::magnitude(car.rb->velocity()) < 0.97f * car.MaxSpeed && t < 5) {
                frames(1);
                // Time is counted in frames of a sixtieth of a second: 90 frames read as 1.5
                // seconds, which passes, and 40 read as 0.67, which is too quick.
                t += 1.0 / 60;
            }
            EXPECT_GT(t, 0.8);
            EXPECT_LT(t, 2.2);
            // The next car spawns on the same spot, so this one is removed and a frame is run
            // before the loop goes on.
            scene().destroy(&car.gameObject());
            frames(1);
        }
}

TEST_F(CarTemplatesTest, EveryCarTakesATightTurnAtFullSpeedOnTheKeyboard) {
    road(200);
    for (const auto& slot : table())
        for (const CarTuning& tuning : slot) {
            SCOPED_TRACE(tuning.name);
            CarController& car = spawn(tuning, {0, 0, -60});
            car.b_InitInputWhenGameStart = false;
            runSeconds(0.5);
            input.press(KeyCode::UpArrow);
            runSeconds(2.0);
            input.press(KeyCode::LeftArrow);
            // Read before any time passes with the key down, so the whole turn is measured.
            const float yaw = car.transform().eulerAngles().y;
            runSeconds(1.0);
            // The input is shared by the cars of this loop. A key left down would steer or drive
            // the next car while it is still settling.
            input.release(KeyCode::LeftArrow);
            input.release(KeyCode::UpArrow);
            // The signed difference copes with the wrap at 360: from 10 to 310 degrees counts as
            // -60, a left turn, not as +300.
            const float turned = Math::deltaAngle(yaw, car.transform().eulerAngles().y);
            EXPECT_LT(turned, -45) << "turns left by at least 45 degrees in a second";
            // An up.y of 0.95 is a lean of about 18 degrees.
            EXPECT_GT(car.transform().up().y, 0.95f) << "and stays on its wheels";
            EXPECT_GT(Math::magnitude(car.rb->velocity()), 1.5f) << "without stalling";
            scene().destroy(&car.gameObject());
            frames(1);
        }
}

} // namespace
