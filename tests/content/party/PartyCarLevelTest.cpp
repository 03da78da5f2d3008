/*
 * Loads a party car level as the game does and checks the cars its race manager puts on the grid.
 * The stored player count decides which slots are human and whether the second camera is on; the
 * stored race mode must not matter. The last test compares each car's steering target with the
 * route and the lane given to that car.
 */
#include <gtest/gtest.h>
#include <set>
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "ai/WaypointCircuit.hpp"
#include "camera/Cam_Follow.hpp"
#include "content/party/HexagonFloor.hpp"
#include "content/party/PartyCarLevel.hpp"
#include "content/party/PartyLevels.hpp"
#include "data/PrefKeys.hpp"
#include "party/RouteLanes.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "race/Game_Manager.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

namespace {
class PartyCarLevelTest : public EngineFixture {
protected:
    PartyCarLevelTest() {
        Prefs::openInMemory();
        registerPartyLevels(engine.scenes());
    }
    // The count must be stored before the load, which reads it to fill the grid. The returned
    // manager belongs to that load, so a later call replaces it.
    Game_Manager& open(int players) {
        Prefs::setInt(PrefKeys::HowManyPlayers, players);
        engine.scenes().loadNow(engine.scenes().indexOf(HexagonFloor::kName));
        frames(2);
        return *Game_Manager::instance;
    }
    // A car may carry a switched-off CarAI; that counts as human.
    static bool bot(const CarController& car) {
        const CarAI* ai = car.gameObject().get<CarAI>();
        return ai && ai->enabled;
    }
};
} // namespace

TEST_F(PartyCarLevelTest, TenCarsWhateverRaceModeIsStoredWithTheHumansAsThePlayerCountSays) {
    // A time trial left in the store would put one car on the grid of a race.
    Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeTimeTrial);
    for (int players : {1, 2}) {
        SCOPED_TRACE(players);
        Game_Manager& gm = open(players);
        ASSERT_EQ(gm.list_Cars.size(), static_cast<std::size_t>(PartyCarLevel::kCars));
        std::set<std::string> models;
        for (int j = 0; j < PartyCarLevel::kCars; ++j) {
            ASSERT_TRUE(gm.list_Cars[j]) << "slot " << j;
            // With two players, slots 0 and 1 must have no running bot and every later slot must
            // have one.
            EXPECT_EQ(bot(*gm.list_Cars[j]), j >= players) << "slot " << j;
            models.insert(gm.list_Cars[j]->gameObject().name);
        }
        EXPECT_GT(models.size(), 4u) << "slots past the car table's take its cars in turn";
        EXPECT_EQ(gm.cam_P2->gameObject().activeSelf(), players == 2) << "split screen for two";
    }
}

TEST_F(PartyCarLevelTest, EachCarSteersAlongItsOwnLane) {
    Game_Manager& gm = open(1);
    runSeconds(1);
    auto* route = scene().find("Track_Path")->get<WaypointCircuit>();
    const auto* lanes = scene().find("Track_Path")->get<RouteLanes>();
    ASSERT_TRUE(route && lanes);
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        const CarPathFollow* follow = gm.list_Cars[n - 1]->gameObject().get<CarPathFollow>();
        // The point on the route's centre line that lies as far ahead of the car as its target
        // does.
        const Vec3 onRoute = route->GetRoutePoint(follow->progressDistance + CarPathFollow::kTargetAhead).position;
        const Vec3 target = follow->target->transform.position();
        // A distance has no side: lane offsets of -1.5 and 1.5 would both expect 1.5. The 0.2
        // leaves room for bends.
        EXPECT_NEAR(Math::magnitude(target - onRoute), std::fabs(lanes->lanes[n - 1]), 0.2f);
    }
}
