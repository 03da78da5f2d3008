/*
 * Checks when a car takes over the handling values of the ground beneath it. The fixture builds a
 * table of surfaces and three tagged strips, and the tests compare a car's five handling fields
 * with table entries. One test moves a single car by hand and calls the surface check itself; the
 * other lets two cars run and looks at which of them picked up the sand values.
 */
#include "vehicle/CarFixture.hpp"
#include "vehicle/SurfaceManager.hpp"

namespace {

/// Three grounds side by side: Asphalt (entry 0), Sand (entry 2) and Grass (in no entry).
class SurfaceTest : public CarFixture {
protected:
    SurfaceTest() {
        road();
        auto table = std::make_shared<grip_Datas>();
        table->listOfSurface = {_Surface{"Asphalt", 10, 1, 35, 1, 20}, _Surface{"Ice", 3, 0.9f, 20, 0.4f, 30},
                                _Surface{"Sand", 4, 0.6f, 80, 0.9f, 12}};
        scene().create("Surface_Manager").add<SurfaceManager>()->grip = table;
        sand = table->listOfSurface[2];
        asphalt = table->listOfSurface[0];
        float x = 0;
        for (const char* tag : {"Asphalt", "Sand", "Grass"}) {
            // The strips are centred at x = 0, 3 and 6, which is what the x values in the tests
            // refer to.
            box(tag, {x, -0.04f, 0}, {3, 0.1f, 3}, tag);
            x += 3;
        }
    }
    // Compares the five numbers but not the surface's name, so expected values can be built with
    // an empty name.
    static void expectValues(const CarController& car, const _Surface& s) {
        EXPECT_EQ(car.CoeffZWhenCarIsSlow, s.CoeffZWhenCarIsSlow);
        EXPECT_EQ(car.GripForward, s.GripForward);
        EXPECT_EQ(car.BrakeForce, s.BrakeForce);
        EXPECT_EQ(car.SlideCoeff, s.SlideCoeff);
        EXPECT_EQ(car.SlideEulerAngleY, s.SlideEulerAngleY);
    }
    _Surface sand, asphalt;
};

struct GroundStep {
    const char* name;
    float x, y; ///< where the car is put
    int lastSurface;
    enum { Own, Sand, Asphalt, Unchanged } values;
};

TEST_F(SurfaceTest, ValuesAreCopiedOnlyWhenTheGroundTypeChanges) {
    CarController& car = spawn(firstSpec(), {0, 0, 0});
    car.b_InitInputWhenGameStart = false;
    frames(1);
    car.rb->setKinematic(true); // put from ground to ground by hand
    const _Surface own{"", car.CoeffZWhenCarIsSlow, car.GripForward, car.BrakeForce, car.SlideCoeff, car.SlideEulerAngleY};
    const _Surface marked{"", 99, 99, 99, 99, 99};
    // Order matters: each row starts from the LastSuface left by the row before. The row at height
    // 20 keeps 2, which is why returning to sand afterwards copies nothing.
    const GroundStep steps[] = {
        {"starts on entry 0 with its own values", 0, 0.13f, 0, GroundStep::Own},
        {"onto sand", 3, 0.13f, 2, GroundStep::Sand},
        {"onto ground of no entry: entry 0", 6, 0.13f, 0, GroundStep::Asphalt},
        {"still there: nothing", 6.5f, 0.13f, 0, GroundStep::Unchanged},
        {"back onto sand", 3, 0.13f, 2, GroundStep::Sand},
        {"no ground within reach: nothing", 3, 20, 2, GroundStep::Unchanged},
        {"sand again: nothing", 3.5f, 0.13f, 2, GroundStep::Unchanged},
    };
    for (const GroundStep& s : steps) {
        SCOPED_TRACE(s.name);
        car.transform().setPosition({s.x, s.y, 0});
        frames(1);
        if (s.values == GroundStep::Unchanged) {
            // No table entry contains 99, so any copy made by the check would overwrite the marks
            // and show up.
            car.CoeffZWhenCarIsSlow = car.GripForward = car.BrakeForce = car.SlideCoeff = car.SlideEulerAngleY = 99;
        }
        car.CheckSurface();
        EXPECT_EQ(car.LastSuface, s.lastSurface);
        switch (s.values) {
        case GroundStep::Own: expectValues(car, own); break;
        case GroundStep::Sand: expectValues(car, sand); break;
        case GroundStep::Asphalt: expectValues(car, asphalt); break;
        case GroundStep::Unchanged: expectValues(car, marked); break;
        }
    }
}

TEST_F(SurfaceTest, OnlyTheSlidingModelReadsTheGroundEachStep) {
    CarTuning tuning = firstSpec();
    // Both cars stand on the sand strip, apart only in z, so the sliding flag set before the
    // second spawn is what separates them.
    CarController& first = spawn(tuning, {3, 0.01f, -0.7f});
    tuning.b_UseSlidingSystem = true;
    CarController& sliding = spawn(tuning, {3, 0.01f, 0.7f});
    first.b_InitInputWhenGameStart = sliding.b_InitInputWhenGameStart = false;
    runSeconds(0.5);
    EXPECT_EQ(first.LastSuface, 0);
    // Sand would have given 80 here.
    EXPECT_EQ(first.BrakeForce, 35);
    EXPECT_EQ(sliding.LastSuface, 2);
    expectValues(sliding, sand);
}

} // namespace
