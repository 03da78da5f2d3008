/*
 * Drops a car onto the middle floor of the hexagon level and checks how it lands. Each test places
 * the car by hand, sets its velocity and then steps frames until a wheel touches near that floor.
 * One test compares the speed along the ground before, during and after the fall; the other starts
 * the car tilted and spinning and expects it upright.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "content/party/HexagonFloor.hpp"
#include "content/party/PartyLevels.hpp"
#include "data/PrefKeys.hpp"
#include "party/LandingSpeed.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "race/Game_Manager.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

namespace {
class HexagonFloorTest : public EngineFixture {
protected:
    HexagonFloorTest() {
        Prefs::openInMemory();
        Prefs::setInt(PrefKeys::HowManyPlayers, 1);
        registerPartyLevels(engine.scenes());
        engine.scenes().loadNow(engine.scenes().indexOf(HexagonFloor::kName));
        frames(2);
    }
    /// Frames until the car, let go above the middle floor, touches it; false if it never does.
    bool land(CarController& car, float* slowest = nullptr) {
        // At most 90 frames, so a car that falls through ends the test instead of hanging it.
        for (int f = 0; f < 90; ++f) {
            frames(1);
            // Read before the touch check, so the landing frame counts too.
            if (slowest) *slowest = std::min(*slowest, groundSpeed(car));
            // The height limit rejects a wheel that touches something higher than the middle
            // floor.
            if (car.NumberOfWheelThatTouchGround > 0 && car.transform().position().y < HexagonFloor::floorY(1) + 0.5f)
                return true;
        }
        return false;
    }
    // Leaves out y, so falling does not count as speed.
    static float groundSpeed(const CarController& car) {
        const Vec3 v = car.rb->velocity();
        return std::hypot(v.x, v.z);
    }
};
} // namespace

TEST_F(HexagonFloorTest, ACarDroppingToTheFloorBelowLandsAtTheSpeedItFellWith) {
    // Player 1's car has nobody at its keys: whatever speed it has after the drop is kept, not driven.
    CarController& car = *Game_Manager::instance->list_Cars[0];
    runSeconds(0.5);
    // A yaw of 90 degrees points the car along x, the direction of the velocity set next.
    car.transform().setPositionAndRotation({0, HexagonFloor::floorY(1) + 0.2f, -3}, Math::euler(Vec3{0, 90, 0}));
    car.rb->setVelocity({2.4f, 0, 0});
    frames(3);
    const float rolling = groundSpeed(car);
    ASSERT_GT(rolling, 1.5f) << "rolling on the middle floor";
    car.transform().setPositionAndRotation({0, HexagonFloor::floorY(1) + 1.6f, -3}, Math::euler(Vec3{0, 90, 0}));
    car.rb->setVelocity({rolling, 0, 0});
    // Starts above any speed expected here, so the first frame replaces it.
    float slowest = 10;
    ASSERT_TRUE(land(car, &slowest));
    // For a rolling speed of 2, the speed must drop below 1.2 in the air and be above 1.6 two
    // frames after landing.
    EXPECT_LT(slowest, 0.6f * rolling) << "the speed cap takes the forward speed while it falls";
    frames(2);
    EXPECT_GT(groundSpeed(car), 0.8f * rolling) << "and it lands with it again";
}

TEST_F(HexagonFloorTest, ACarTumblingOverAHolesEdgeComesDownOnItsWheels) {
    CarController& car = *Game_Manager::instance->list_Cars[0];
    runSeconds(0.5);
    // Nose down, then on its side; each over fresh tiles, the first drop's are gone.
    const struct {
        Vec3 tumble;
        float x;
    } cases[] = {{{70, 90, 0}, -2}, {{0, 0, 80}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        car.transform().setPositionAndRotation({c.x, HexagonFloor::floorY(1) + 1.8f, -3}, Math::euler(c.tumble));
        car.rb->setVelocity(Vec3{0});
        car.rb->setAngularVelocity({0, 0, 4});
        ASSERT_TRUE(land(car));
        // A dot product of 0.9 allows a tilt of about 26 degrees.
        EXPECT_GT(Math::dot(car.transform().up(), Math::Up), 0.9f);
    }
}
