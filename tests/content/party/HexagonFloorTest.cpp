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
    car.transform().setPositionAndRotation({0, HexagonFloor::floorY(1) + 0.2f, -3}, Math::euler(Vec3{0, 90, 0}));
    car.rb->setVelocity({2.4f, 0, 0});
    frames(3);
    const float rolling = groundSpeed(car);
    ASSERT_GT(rolling, 1.5f) << "rolling on the middle floor";
    car.transform().setPositionAndRotation({0, HexagonFloor::floorY(1) + 1.6f, -3}, Math::euler(Vec3{0, 90, 0}));
    car.rb->setVelocity({rolling, 0, 0});
    float slowest = 10;
    bool landed = false;
    for (int f = 0; f < 60 && !landed; ++f) {
        frames(1);
        slowest = std::min(slowest, groundSpeed(car));
        landed = car.NumberOfWheelThatTouchGround > 0 && car.transform().position().y < HexagonFloor::floorY(1) + 0.5f;
    }
    ASSERT_TRUE(landed);
    EXPECT_LT(slowest, 0.6f * rolling) << "the speed cap takes the forward speed while it falls";
    frames(2);
    EXPECT_GT(groundSpeed(car), 0.8f * rolling) << "and it lands with it again";
}
