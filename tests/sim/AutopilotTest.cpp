/*
 * Runs a headless race with one car and blocks the road, to check that a car held up first
 * reverses and then asks for a respawn. The race runs until its timer starts, the block is placed,
 * and the car is then watched frame by frame.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "app/HeadlessRace.hpp"
#include "content/TrackFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

TEST(Autopilot, HeldUpItBacksOutAndThenAsksForARespawn) {
    Log::setEcho(false);
    HeadlessOptions o;
    o.race = "Pinewood";
    o.cars = 1;
    o.maxSeconds = 60;
    HeadlessRace race(o, *TrackFile::resolve("Pinewood"));
    std::string error;
    ASSERT_TRUE(race.start(error)) << error;
    LapCounter& lc = *race.engine().scene().find("StartLine_lapCounter")->get<LapCounter>();
    while (!lc.startTimer) race.frame();
    CarController& car = *Game_Manager::instance->list_Cars[0];
    // A block across the road just ahead of the grid.
    GameObject& block = race.engine().scene().create("Block");
    block.tag = "Wall";
    // Placed 1.2 ahead along the car's own forward direction and turned with it, so that its
    // 4-wide side lies across the road.
    block.transform.setPositionAndRotation(car.transform().position() + car.transform().forward() * 1.2f,
                                           car.transform().rotation());
    block.add<BoxCollider>()->size = {4, 1, 0.5f};

    float slowestBackward = 0;
    bool respawned = false;
    // At most 600 frames, ten seconds at 60 a second; a respawn ends the wait early.
    for (int frame = 0; frame < 60 * 10 && !respawned; ++frame) {
        race.frame();
        // Turns the world velocity into the car's own frame, where a negative z is backward
        // whichever way the road points.
        const Vec3 v = glm::inverse(car.transform().rotation()) * car.rb->velocity();
        slowestBackward = std::min(slowestBackward, v.z);
        respawned = car.b_CarIsRespawning;
    }
    EXPECT_LT(slowestBackward, -0.3f) << "it backed out";
    EXPECT_TRUE(respawned) << "and, still held up, asked to be put back";
    Log::setEcho(true);
}
