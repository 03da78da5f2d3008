/*
 * Drives a headless Pinewood race for twenty seconds, turns its bots onto their backs and checks
 * that each one is respawned upright over a checkpoint. The race moves on only when the test asks
 * for a frame, so the cars can be changed between frames and their flags read after each one. A
 * final run to the end shows that the respawned bots can still finish.
 */
#include <gtest/gtest.h>
#include "app/HeadlessRace.hpp"
#include "content/TrackFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

class RespawnRace : public ::testing::Test {
protected:
    RespawnRace() { Log::setEcho(false); }
    ~RespawnRace() override { Log::setEcho(true); }
};

TEST_F(RespawnRace, BotsTurnedOnTheirBacksMidRaceAreBackOnTheRoadAndFinish) {
    HeadlessOptions o;
    o.race = "Pinewood";
    o.maxSeconds = 300;
    HeadlessRace race(o, *TrackFile::resolve("Pinewood"));
    std::string error;
    ASSERT_TRUE(race.start(error)) << error;
    Scene& scene = race.engine().scene();
    LapCounter& lc = *scene.find("StartLine_lapCounter")->get<LapCounter>();
    while (lc.Timer < 20) race.frame();

    // Turned over where they drive and stopped there: frozen for a frame, as a pause does,
    // so the drive step does not turn them back.
    std::vector<CarController*> bots;
    for (const Ref<CarController>& car : Game_Manager::instance->list_Cars)
        if (car && car->b_AutoAcceleration) bots.push_back(car.get());
    // An exact count also keeps the loops below from passing on an empty list.
    ASSERT_EQ(bots.size(), 3u);
    for (CarController* car : bots) {
        car->Pause();
        Transform& t = car->transform();
        // The half turn is multiplied on the right, so it rolls the car about its own forward axis
        // and keeps its heading.
        t.setPositionAndRotation(t.position() + Vec3{0, 0.3f, 0}, t.rotation() * Math::euler(0, 0, 180));
    }
    race.frame();
    for (CarController* car : bots) {
        // Pause() is a toggle, and the second call gives back the saved velocity. Zeroing that
        // first leaves the car lying still.
        car->tmpVelocity = Vec3{0};
        car->Pause();
    }

    std::vector<bool> respawned(bots.size(), false), released(bots.size(), false);
    while (lc.Timer < 40) {
        race.frame();
        for (std::size_t i = 0; i < bots.size(); ++i) {
            CarController& car = *bots[i];
            if (car.b_CarIsRespawning) respawned[i] = true;
            // Each bot is judged once, on the first frame where its respawn flag is down again
            // after having been up.
            if (!respawned[i] || car.b_CarIsRespawning || released[i]) continue;
            released[i] = true;
            SCOPED_TRACE(car.playerNumber);
            EXPECT_FALSE(car.rb->isKinematic());
            EXPECT_GT(car.transform().up().y, 0.95f) << "upright when let go";
            float nearest = 1e9f;
            for (GameObject* c : scene.findAllWithTag("Checkpoint"))
                nearest = std::min(nearest, Math::distance(c->transform.position(), car.transform().position()));
            EXPECT_LT(nearest, 0.6f) << "let go just above a checkpoint";
        }
    }
    // Catches a bot that never respawned or was still held at 40 s, which the loop above skips
    // silently.
    for (std::size_t i = 0; i < bots.size(); ++i) {
        EXPECT_TRUE(released[i]) << "bot " << bots[i]->playerNumber;
        EXPECT_GT(bots[i]->transform().up().y, 0.95f);
    }

    race.run();
    for (std::size_t i = 0; i < lc.raceFinished.size(); ++i) EXPECT_TRUE(lc.raceFinished[i]) << "car " << i;
}
