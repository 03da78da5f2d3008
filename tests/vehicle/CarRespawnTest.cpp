/*
 * Follows a car's respawn from the request to its release on a checkpoint, and checks the two
 * parts around it: the detector that asks when a car lies on its back, and the slot manager that
 * gives a checkpoint to one car at a time. A request picks the checkpoint nearest the car's route
 * target, lists the car with the slot manager, freezes its body and hides its parts. After a wait
 * and a glide the car is dropped when the spot is clear, and the slot is given back. Most tests
 * run real frames and read the state at chosen times, so their durations depend on the lengths of
 * these phases.
 */
#include <algorithm>
#include "ai/CarAI.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "vehicle/CarFixture.hpp"
#include "vehicle/CarRespawn.hpp"
#include "vehicle/CheckCarOnHisBack.hpp"
#include "vehicle/respawnOrder.hpp"

namespace {

// Compares whole lines, so "Respawn" and "Car Respawn" are counted separately.
int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

/// A flat road with checkpoints "0", "1", "2" along +Z (3 apart, turned to face +X) under
/// the slot manager, and player 1's route target.
class CarRespawnTest : public CarFixture {
protected:
    CarRespawnTest() {
        road();
        GameObject& list = scene().create("RespawnOrderList");
        slots = list.add<respawnOrder>();
        for (int k = 0; k < 3; ++k) {
            // The name carries the checkpoint's number, which respawnOrder reads back with
            // checkpointNumber, so it must stay a bare number.
            GameObject& c = scene().create(std::to_string(k), &list.transform);
            c.tag = "Checkpoint";
            // Turned by 90 degrees so that a car placed here ends up facing +X. Cars start without
            // that heading, which makes the turn visible in the checks.
            c.transform.setPositionAndRotation({0, 0, 3.0f * k}, Math::euler(0, 90, 0));
        }
        target = &scene().create("P1_Target");
    }

    /// A car of the table lying on its back at `at` (resting on its roof), its route target `targetAt`.
    CarController& capsized(const Vec3& at, const Vec3& targetAt, bool bot = false) {
        // One target serves all cars of a test, so creating a second car moves it for the first as
        // well.
        target->transform.setPosition(targetAt);
        GameObject& obj = scene().instantiate(CarTemplates::makeTemplate(firstSpec()), at + Vec3{0, 0.066f, 0},
                                              Math::euler(0, 0, 180));
        CarController& car = *obj.get<CarController>();
        car.b_InitInputWhenGameStart = false;
        if (bot) obj.get<CarAI>()->enabled = true;
        car.b_CountdownActivate = bot; // a bot would drive off; only its release is watched
        return car;
    }

    // True when all the parts a respawn switches off are back on; a single one being off makes it
    // false. Wheel 0 stands in for the other wheel rays.
    bool partsActive(const CarController& car) const {
        return car.Capsule_Front->activeSelf() && car.Capsule_Rear->activeSelf() && car.BodyCollider->activeSelf() &&
               car.Grp_BodyPlusBlobShadow->activeSelf() && car.RayCastWheels[0]->activeSelf() &&
               car.ColliderCarOnBack->enabled;
    }

    /// Runs frames until the car's respawn is over (at most `limit` seconds); the seconds it took.
    double untilRespawned(const CarController& car, double limit = 10) {
        // Time is summed per frame at 1/60 s. If the limit is reached the flag is still set, so
        // callers check b_CarIsRespawning afterwards.
        double t = 0;
        while (car.b_CarIsRespawning && t < limit) {
            frames(1);
            t += 1.0 / 60;
        }
        return t;
    }

    respawnOrder* slots = nullptr;
    GameObject* target = nullptr;
};

struct SequenceCase {
    const char* name;
    bool bot;
    // A human's sequence lasts one second longer than a bot's.
    double seconds; ///< from the request to the release
};

TEST_F(CarRespawnTest, ACapsizedCarIsPutBackOnItsWheelsAtTheCheckpointNearestItsRouteTarget) {
    const SequenceCase cases[] = {{"player's car", false, 3.0}, {"bot", true, 2.0}};
    float x = 0;
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The car lies near checkpoint 0, its target near checkpoint 2.
        CarController& car = capsized({x, 0, 0.5f}, {x, 0, 5.4f}, c.bot);
        auto log = Log::capture();
        runSeconds(0.5);
        ASSERT_FALSE(car.b_CarIsRespawning) << "the roof box needs 2 s on the ground";
        // Brings the total to 2.2 s, just past the detector's 2 s, so the request is about 0.2 s
        // old here.
        runSeconds(1.7);
        ASSERT_TRUE(car.b_CarIsRespawning);
        EXPECT_EQ(count(log.lines(), "Car Respawn"), 1);
        EXPECT_TRUE(car.rb->isKinematic());
        EXPECT_FALSE(partsActive(car));
        EXPECT_TRUE(scene().find("RespawnCloud(Clone)"));
        ASSERT_EQ(slots->listCars.size(), 1u);
        EXPECT_EQ(slots->listCheckpoints[0], 2);

        const double took = untilRespawned(car);
        // Timing starts about 0.2 s after the request, so a 3.0 s sequence measures near 2.8. The
        // tolerance of 0.25 takes that in.
        EXPECT_NEAR(took, c.seconds, 0.25);
        EXPECT_FALSE(car.b_CarIsRespawning);
        EXPECT_FALSE(car.rb->isKinematic());
        EXPECT_TRUE(partsActive(car));
        EXPECT_FALSE(scene().find("RespawnCloud(Clone)"));
        // Both lists must be empty again, or the next car would find the checkpoint still taken.
        EXPECT_TRUE(slots->listCars.empty());
        EXPECT_TRUE(slots->listCheckpointsInUse.empty());

        runSeconds(1.5);
        const Vec3 p = car.transform().position();
        // The second car starts at x = 4, so this also shows that it was moved sideways to the
        // checkpoint.
        EXPECT_NEAR(p.x, 0, 0.05f) << "checkpoint 2 is on the road's centre line";
        EXPECT_NEAR(p.z, 6, 0.05f);
        EXPECT_GT(car.transform().up().y, 0.99f) << "back on its wheels";
        EXPECT_NEAR(car.transform().forward().x, 1, 0.01f) << "turned like the checkpoint";
        EXPECT_EQ(car.NumberOfWheelThatTouchGround, 4);
        EXPECT_LT(Math::magnitude(car.rb->velocity()), 0.05f);
        EXPECT_EQ(count(log.lines(), "Car Respawn"), 1) << "no second request once upright";
        scene().destroy(&car.gameObject());
        frames(1);
        x += 4;
    }
}

TEST_F(CarRespawnTest, ABotDrivesForwardAfterItsRespawnWhateverItsWatchdogWasDoing) {
    CarController& car = capsized({0, 0, 0.5f}, {0, 0, 0.5f}, true);
    // Undoes the hold set by capsized, since this test needs the bot to try to drive, get stuck
    // and later move off.
    car.b_CountdownActivate = false;
    CarAI& ai = *car.carAI;
    runSeconds(0.5);
    ASSERT_TRUE(ai.isRoutineRunning(CarAI::kWaitBeforeGoBackward)) << "on its back it cannot move";
    // Puts the bot in its reversing state, so the checks after the request see it being reset and
    // not merely left as it was.
    ai.CarMoveForward = false;
    car.RespawnTheCar();
    EXPECT_FALSE(ai.isRoutineRunning(CarAI::kWaitBeforeGoBackward));
    EXPECT_TRUE(ai.CarMoveForward);
    EXPECT_FALSE(ai.b_endBackward);
    runSeconds(1);
    EXPECT_FALSE(ai.b_endBackward) << "the watchdog stands by during the respawn";
    untilRespawned(car);
    runSeconds(1);
    EXPECT_GT(car._localVelovity(), 0.3f);
}

TEST_F(CarRespawnTest, RequestsDuringARespawnAreIgnoredAndPausingHoldsIt) {
    CarController& car = capsized({0, 0, 0.5f}, {0, 0, 3.2f});
    runSeconds(0.2);
    auto log = Log::capture();
    car.RespawnTheCar();
    car.b_RespawnMobile = true;
    // The direct call above starts the respawn; this press of the mobile button and the call in
    // mid-glide must both be dropped, leaving one log line in all.
    car.Btn_Respawn();
    runSeconds(1.5); // half way through the glide
    car.RespawnTheCar();
    EXPECT_EQ(count(log.lines(), "Car Respawn"), 1);

    car.Pause();
    const Vec3 held = car.transform().position();
    // The pause equals the length of the whole sequence, so a car still respawning afterwards
    // shows that its timing stood still as well as its position.
    runSeconds(3);
    EXPECT_TRUE(car.b_CarIsRespawning);
    EXPECT_EQ(car.transform().position(), held);
    car.Pause();
    EXPECT_TRUE(car.rb->isKinematic()) << "resuming leaves a respawning car frozen";

    // Paused again in the player's last second: the end of the sequence lets the car go.
    runSeconds(1.2);
    // About 2.7 s of unpaused time have passed since the request, so the sequence of 3 s is in its
    // last part.
    ASSERT_TRUE(car.b_CarIsRespawning);
    car.Pause();
    runSeconds(1);
    car.Pause();
    untilRespawned(car);
    EXPECT_FALSE(car.b_CarIsRespawning);
    EXPECT_FALSE(car.rb->isKinematic());
    EXPECT_NEAR(car.transform().position().z, 3, 0.05f);
}

TEST_F(CarRespawnTest, ACarOnTheCheckpointHoldsTheDropUntilItLeavesOrForThreeSecondsAtMost) {
    // Parked exactly on checkpoint 1, the one nearest the target at z = 3.2.
    GameObject& parked = scene().instantiate(CarTemplates::makeTemplate(firstSpec()), {0, 0.13f, 3}, Math::Identity);
    parked.get<CarController>()->b_InitInputWhenGameStart = false;
    CarController& car = capsized({0, 0, 0.5f}, {0, 0, 3.2f});
    runSeconds(0.2);
    car.RespawnTheCar();
    runSeconds(2.5); // through the wait and the glide: above the parked car now
    EXPECT_NEAR(car.transform().position().z, 3, 0.01f);
    EXPECT_TRUE(car.rb->isKinematic());
    // Now 3.5 s after the request, later than an unblocked respawn would have ended.
    runSeconds(1);
    EXPECT_TRUE(car.rb->isKinematic()) << "still waiting for the spot";
    scene().destroy(&parked);
    runSeconds(0.1);
    EXPECT_FALSE(car.rb->isKinematic()) << "let go once the spot is clear";

    // A car that never leaves holds the drop for 3 s, then the drop happens anyway.
    CarController& other = capsized({0, 0, 6.5f}, {0, 0, 6.2f});
    GameObject& blocker = scene().instantiate(CarTemplates::makeTemplate(firstSpec()), {0, 0.13f, 6}, Math::Identity);
    blocker.get<CarController>()->b_InitInputWhenGameStart = false;
    runSeconds(0.2);
    other.RespawnTheCar();
    // The checks come 2.1, 4.6 and 5.6 s after the request. A hold of 3 s that ends between the
    // last two must have begun between 1.6 and 2.6 s, when the glide is over.
    runSeconds(2.1);
    EXPECT_TRUE(other.rb->isKinematic());
    runSeconds(2.5);
    EXPECT_TRUE(other.rb->isKinematic());
    runSeconds(1);
    EXPECT_FALSE(other.rb->isKinematic());
}

TEST_F(CarRespawnTest, WithoutCheckpointsARequestIsOnlyLogged) {
    // With no checkpoint to go to, the request must stop after its log line and leave the body
    // free; a car frozen here would have nothing to release it.
    for (GameObject* c : scene().findAllWithTag("Checkpoint")) scene().destroy(c);
    CarController& car = capsized({0, 0, 0.5f}, {0, 0, 3.2f});
    runSeconds(0.2);
    auto log = Log::capture();
    car.RespawnTheCar();
    EXPECT_EQ(count(log.lines(), "Car Respawn"), 1);
    EXPECT_FALSE(car.b_CarIsRespawning);
    EXPECT_FALSE(car.rb->isKinematic());
}

// --- on-back detector -----------------------------------------------------------------------

TEST_F(CarRespawnTest, OnBackTimerAsksOncePerTwoSecondsOnTheGroundAndIgnoresRaceVolumes) {
    for (GameObject* c : scene().findAllWithTag("Checkpoint")) scene().destroy(c); // only the request counts here
    CarController& car = capsized({0, 0, 0.5f}, {0, 0, 0.5f});
    auto log = Log::capture();
    runSeconds(1.9);
    EXPECT_EQ(count(log.lines(), "Car Respawn"), 0);
    runSeconds(0.2);
    EXPECT_EQ(count(log.lines(), "Car Respawn"), 1);
    // Long enough for another 2 s timer to run out, had one been started.
    runSeconds(3);
    EXPECT_EQ(count(log.lines(), "Car Respawn"), 1) << "no collider left the box: no new timer";

    CheckCarOnHisBack& detector = *car.ColliderCarOnBack->gameObject().get<CheckCarOnHisBack>();
    // Makes a trigger volume with the given tag, to be handed to the detector by hand; no frame
    // runs in between, so the checks see just the start and stop of the timer.
    auto volume = [&](const std::string& tag) -> Collider& {
        GameObject& g = scene().create(tag);
        g.tag = tag;
        auto* box = g.add<BoxCollider>();
        box->isTrigger = true;
        return *box;
    };
    for (const char* tag : {"TriggerStart", "TriggerAI"}) {
        detector.onTriggerEnter(volume(tag));
        EXPECT_FALSE(detector.isRoutineRunning(CheckCarOnHisBack::kTimer)) << tag;
    }
    Collider& wall = volume("Wall");
    detector.onTriggerEnter(wall);
    EXPECT_TRUE(detector.isRoutineRunning(CheckCarOnHisBack::kTimer));
    // Leaving contact cancels the timer, so a car that rolls over and back up in time asks for
    // nothing.
    detector.onTriggerExit(wall);
    EXPECT_FALSE(detector.isRoutineRunning(CheckCarOnHisBack::kTimer));
    car.ColliderCarOnBack->enabled = false;
    detector.onTriggerEnter(wall);
    EXPECT_FALSE(detector.isRoutineRunning(CheckCarOnHisBack::kTimer)) << "a disabled box starts nothing";
}

// --- slot manager ---------------------------------------------------------------------------

TEST_F(CarRespawnTest, OneCarAtATimeMovesOntoACheckpoint) {
    // The slot manager needs the cars just as entries in its list, so they have no body and run no
    // respawn of their own.
    auto bare = [&](const char* name) -> CarController& { return *scene().create(name).add<CarController>(); };
    CarController &a = bare("A"), &b = bare("B"), &c = bare("C"), &d = bare("D");
    // The order of listing is the order of the queue: a, b and d wait for checkpoint 1 in that
    // order, while c has checkpoint 2 to itself.
    slots->AddCar(a, 1);
    slots->AddCar(b, 1);
    slots->AddCar(c, 2);
    slots->AddCar(d, 1);
    // A granted request also marks the checkpoint as in use, which is why b and d are refused
    // while c is not.
    EXPECT_TRUE(slots->AllowToMove(a));
    EXPECT_FALSE(slots->AllowToMove(b));
    EXPECT_TRUE(slots->AllowToMove(c));
    EXPECT_FALSE(slots->AllowToMove(d));

    slots->RemoveCar(a);
    EXPECT_TRUE(slots->AllowToMove(b)) << "the first one waiting for the checkpoint";
    EXPECT_FALSE(slots->AllowToMove(d));
    slots->RemoveCar(c);
    // Removing c gave up checkpoint 2; the 1 that remains is now held by b.
    EXPECT_EQ(slots->listCheckpointsInUse, std::vector<int>{1});

    // b is destroyed without RemoveCar. The manager has to drop it and its claim on checkpoint 1
    // by itself, or d would wait for ever.
    scene().destroy(&b.gameObject());
    frames(1);
    EXPECT_TRUE(slots->AllowToMove(d)) << "a car gone mid-respawn gives its place up";
    slots->RemoveCar(d);
    EXPECT_TRUE(slots->listCars.empty());
    EXPECT_TRUE(slots->listCheckpointsInUse.empty());
    EXPECT_TRUE(slots->AllowToMove(a)) << "a car not listed may move";

    EXPECT_EQ(respawnOrder::checkpointNumber(scene().create("17")), 17);
    // A digit inside a longer name is not enough: the result is -1 unless the name is a number, as
    // "17" is.
    EXPECT_EQ(respawnOrder::checkpointNumber(scene().create("Start_1")), -1);
}

} // namespace
