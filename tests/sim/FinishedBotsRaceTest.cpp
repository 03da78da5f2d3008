#include <gtest/gtest.h>
#include <memory>
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "app/HeadlessRace.hpp"
#include "content/TrackFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// Counts the hits this car takes while exactly one of the two cars has finished: a car
/// still racing that meets one already past the flag.
class FinishedContacts : public Component {
public:
    int* count = nullptr;
    void onCollisionBegin(const Collision& collision) override {
        const CarController* self = gameObject().get<CarController>();
        const CarController* other = collision.gameObject ? collision.gameObject->getInParent<CarController>() : nullptr;
        if (self && other && self != other && self->raceIsFinished != other->raceIsFinished) ++*count;
    }
};
} // namespace

class FinishedBotsRace : public ::testing::TestWithParam<const char*> {
protected:
    FinishedBotsRace() { Log::setEcho(false); }
    ~FinishedBotsRace() override { Log::setEcho(true); }
};

// A field of bots crossing the line in a train, a player among them: each car that has
// finished gets out of the way of those behind it, off the racing line, and the race still
// ends with every car in. (Stopping on the line, they were met dozens of times a race.)
TEST_P(FinishedBotsRace, CarsStillRacingMeetNoFinishedBot) {
    HeadlessOptions o;
    o.race = GetParam();
    o.cars = 16;
    o.laps = 1;
    o.difficulty = 2;
    o.maxSeconds = 400;
    HeadlessRace race(o, *TrackFile::resolve(o.race));
    std::string error;
    ASSERT_TRUE(race.start(error)) << error;
    Scene& scene = race.engine().scene();
    LapCounter& lc = *scene.find("StartLine_lapCounter")->get<LapCounter>();
    int contacts = 0, botsSeenAside = 0;
    while (!lc.initDone) race.frame();
    for (const Ref<CarController>& car : Game_Manager::instance->list_Cars)
        car->gameObject().add<FinishedContacts>()->count = &contacts;

    std::vector<float> finishedAt(lc.raceFinished.size(), -1);
    while (!race.over()) {
        race.frame();
        for (std::size_t i = 1; i < lc.raceFinished.size(); ++i) {
            if (!lc.raceFinished[i]) continue;
            if (finishedAt[i] < 0) finishedAt[i] = lc.Timer;
            if (lc.Timer - finishedAt[i] < 7 || finishedAt[i] == -2) continue;
            // Seven seconds after its flag: at the road's edge and crawling.
            const CarController& car = *lc.carController[i];
            const CarPathFollow& follow = *car.gameObject().get<CarPathFollow>();
            const Vec3 right = Math::cross(Math::Up, follow.progressPoint.direction);
            const float aside = Math::dot(car.transform().position() - follow.progressPoint.position, right);
            SCOPED_TRACE(testing::Message() << "car " << i + 1 << " at " << follow.progressDistance);
            EXPECT_GT(std::abs(aside), 0.3f) << "off the racing line by a car's width";
            EXPECT_LT(car._localVelovity(), 1.5f) << "at half racing speed at most";
            finishedAt[i] = -2;
            ++botsSeenAside;
        }
    }
    for (std::size_t i = 0; i < lc.raceFinished.size(); ++i) EXPECT_TRUE(lc.raceFinished[i]) << "car " << i + 1;
    EXPECT_GE(botsSeenAside, 3);
    EXPECT_EQ(contacts, 0);
}

INSTANTIATE_TEST_SUITE_P(Tracks, FinishedBotsRace, testing::Values("Pinewood", "Harbour"));
