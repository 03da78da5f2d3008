/*
 * Loads the race scene of every track that TrackFile gives and checks what the players' cameras
 * see before anyone drives. load() writes the mode and player count to Prefs, loads the scene and
 * runs frames until Game_Manager reports that it is done. The test then pairs camera and car by
 * player index and checks the framing, the physics ray from lens to car and the banners. The whole
 * run repeats for three combinations of mode and player count.
 */
#include <gtest/gtest.h>
#include "camera/CameraOccluder.hpp"
#include "camera/Cam_Follow.hpp"
#include "content/TrackFile.hpp"
#include "content/TrackRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "race/Game_Manager.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

namespace {

struct StartCase {
    const char* mode;
    int players;
};

/// Every shipped track's race scene, at the moment its cars stand on the grid.
class Cam_FollowStartTest : public EngineFixture, public testing::WithParamInterface<StartCase> {
protected:
    Cam_FollowStartTest() { 
        Prefs::openInMemory();
        // Cam_Follow stays where it was set up under a null renderer backend, so these checks need
        // frames that are drawn.
        drawFrames();
    }

    void load(const TrackData& track) {
        // Both prefs are written before the scene loads, so its start-up finds the mode and player
        // count of this case.
        Prefs::setString(PrefKeys::Which_GameMode, GetParam().mode);
        Prefs::setInt(PrefKeys::HowManyPlayers, GetParam().players);
        engine.scenes().add(track.name, TrackRecipe::recipe(track, TrackRecipe::Options{}));
        engine.scenes().loadNow(engine.scenes().indexOf(track.name));
        while (!Game_Manager::instance || !Game_Manager::instance->b_initDone) frames(1);
        // One frame more gives the cameras a step with the finished grid in place.
        frames(1);
    }
};

// Whatever slot a player starts from, its camera starts behind its car, the car in the
// middle of the view and nothing of the track (walls, solid props, a road overhead)
// between the lens and the car.
TEST_P(Cam_FollowStartTest, EachPlayerSeesItsCarAtTheStart) {
    for (const TrackData& track : TrackFile::loadAll()) {
        SCOPED_TRACE(track.name);
        load(track);
        const Game_Manager& gm = *Game_Manager::instance;
        for (int p = 0; p < GetParam().players; ++p) {
            SCOPED_TRACE(testing::Message() << "player " << p + 1);
            // There is one camera for player 1 and one for player 2, so a StartCase can ask for
            // two players at most.
            Cam_Follow* follow = (p == 0 ? gm.cam_P1 : gm.cam_P2).get();
            ASSERT_TRUE(follow);
            const CarController& car = *gm.list_Cars[p];
            ASSERT_EQ(follow->target.get(), car.camTarget.get());
            const Vec3 lens = follow->transform().position(), at = car.camTarget->transform.position();
            const Vec3 inView = follow->gameObject().get<Camera>()->worldToViewportPoint(at, 1280, 720);
            // In a view 1280 by 720 pixels, 0.02 allows about 26 pixels sideways and 14 up or
            // down.
            EXPECT_NEAR(inView.x, 0.5f, 0.02f);
            EXPECT_NEAR(inView.y, 0.5f, 0.02f);
            RaycastHit hit;
            // The ray ends inside the car, so the bit of the car's own layer is cleared from the
            // mask; otherwise the car would count as standing in its own way.
            const int scenery = Physics::kDefaultRaycastLayers & ~(1 << car.gameObject().layer);
            EXPECT_FALSE(Physics::raycast(lens, Math::normalized(at - lens), Math::distance(lens, at), scenery, &hit))
                << (hit.gameObject ? hit.gameObject->name : "") << " stands in the way";
            // Banners are asked through their own CameraOccluder::raycast, apart from the physics
            // ray above.
            for (GameObject* banner : scene().findAllWithTag(CameraOccluder::kTag)) {
                float d = 0;
                EXPECT_FALSE(banner->get<CameraOccluder>()->raycast(lens, Math::normalized(at - lens), Math::distance(lens, at), d))
                    << "the gantry stands in the way";
            }
        }
    }
}

// The generator turns the cases into the test name endings Arcade1, Arcade2 and TimeTrial1, which
// must differ from one another.
INSTANTIATE_TEST_SUITE_P(Modes, Cam_FollowStartTest,
                         testing::Values(StartCase{"Arcade", 1}, StartCase{"Arcade", 2}, StartCase{"TimeTrial", 1}),
                         [](const testing::TestParamInfo<StartCase>& c) { return std::string(c.param.mode) + std::to_string(c.param.players); });

} // namespace
