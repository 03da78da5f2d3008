#include <string>
#include <vector>
#include "ai/WaypointCircuit.hpp"
#include "input/InputDefaults.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "race/CueFixture.hpp"
#include "race/WrongWayWarning.hpp"

namespace {
/// A long flat loop whose near leg runs along +Z through the origin, a car of the table on it
/// with the default bindings, and the warning watching it.
class WrongWayWarningTest : public CueFixture {
protected:
    WrongWayWarningTest() {
        road(240);
        GameObject& path = scene().create("Track_Path");
        route = path.add<WaypointCircuit>();
        for (const Vec3& p : {Vec3{0, 0, -100}, Vec3{0, 0, 100}, Vec3{10, 0, 100}, Vec3{10, 0, -100}}) {
            GameObject& w = scene().create("Waypoint", &path.transform);
            w.transform.localPosition = p;
            route->waypointList.items.emplace_back(&w);
        }
        route->CachePositionsAndDistances();
        InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
    }

    /// The car at the origin turned `yaw` degrees from the route, settled on its wheels.
    void place(float yaw) {
        GameObject& obj = scene().instantiate(CarTemplates::makeTemplate(firstSpec()), {0, 0.13f, 0}, Math::euler(0, yaw, 0));
        car = obj.get<CarController>();
        GameObject& holder = scene().create("Cues");
        sign = &scene().create("WrongWay", &holder.transform);
        warning = holder.add<WrongWayWarning>();
        warning->car = car;
        warning->sign = sign;
        runSeconds(1);
    }

    /// Seconds, from now, until the sign's state is `shown` (-1: not within `limit`).
    double until(bool shown, double limit) {
        return secondsUntil([&] { return warning->showing() == shown; }, limit);
    }
    /// Seconds, from now, until the car goes at least `speed` along `way`.
    double untilGoing(const Vec3& way, float speed) {
        return secondsUntil([&] { return Math::dot(car->rb->velocity(), way) >= speed; }, 10);
    }

    WaypointCircuit* route = nullptr;
    CarController* car = nullptr;
    GameObject* sign = nullptr;
    WrongWayWarning* warning = nullptr;
};
} // namespace

TEST_F(WrongWayWarningTest, RouteDirectionIsTheNearestStretchsWay) {
    const struct {
        Vec3 at;
        Vec3 expected;
    } cases[] = {
        {{0.5f, 0, 0}, {0, 0, 1}},    // on the near leg
        {{9, 0, 20}, {0, 0, -1}},     // on the far leg, driven the other way
        {{5, 0, 100.5f}, {1, 0, 0}},  // on the short stretch across the top
        {{4, 0, 0}, {0, 0, 1}},       // nearer the near leg than the far one
    };
    for (const auto& c : cases) {
        const Vec3 d = WrongWayWarning::routeDirection(*route, c.at);
        EXPECT_GT(Math::dot(d, c.expected), 0.99f) << c.at.x << " " << c.at.z;
    }
}

TEST_F(WrongWayWarningTest, ShowsAfterDrivingAgainstTheRouteAndGoesOnceTurnedRound) {
    place(0);
    EXPECT_FALSE(sign->activeSelf()) << "hidden from the start";

    // Reversing down the route: the sign waits for a second and a half of it.
    input.press(KeyCode::DownArrow);
    ASSERT_GE(untilGoing({0, 0, -1}, warning->minSpeed), 0);
    EXPECT_NEAR(until(true, 3), warning->showAfter, 0.05);
    EXPECT_TRUE(sign->activeSelf());

    // Forward again: gone half a second after the car goes the route's way.
    input.release(KeyCode::DownArrow);
    input.press(KeyCode::UpArrow);
    ASSERT_GE(untilGoing({0, 0, 1}, warning->minSpeed), 0);
    EXPECT_TRUE(warning->showing()) << "no flicker while the car slows and turns";
    EXPECT_NEAR(until(false, 2), warning->hideAfter, 0.05);
    EXPECT_FALSE(sign->activeSelf());
}

TEST_F(WrongWayWarningTest, OnlyACarRacingAgainstTheRouteGetsIt) {
    const struct {
        const char* name;
        float yaw;
        std::vector<KeyCode> keys;
        bool countdown;
        bool shows;
    } cases[] = {
        {"turned round, driving", 180, {KeyCode::UpArrow}, false, true},
        {"turned round, standing still", 180, {}, false, false},
        {"turned round, on the grid", 180, {KeyCode::UpArrow}, true, false},
        {"driving the route's way", 0, {KeyCode::UpArrow}, false, false},
        {"across the route", 90, {KeyCode::UpArrow}, false, false},
        {"standing still", 0, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.yaw);
        car->b_CountdownActivate = c.countdown;
        for (KeyCode k : c.keys) input.press(k);
        EXPECT_EQ(until(true, 4) >= 0, c.shows);
        for (KeyCode k : c.keys) input.release(k);
        scene().destroy(&car->gameObject());
        scene().destroy(&warning->gameObject());
        frames(1);
    }
}

TEST_F(WrongWayWarningTest, GoesAtTheFinishAndWhileTheCarIsPutBack) {
    for (bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "respawning");
        place(180);
        input.press(KeyCode::UpArrow);
        ASSERT_GE(until(true, 4), 0);
        (finished ? car->raceIsFinished : car->b_CarIsRespawning) = true;
        frames(1);
        EXPECT_FALSE(sign->activeSelf());
        runSeconds(2);
        EXPECT_FALSE(warning->showing());
        input.release(KeyCode::UpArrow);
        scene().destroy(&car->gameObject());
        scene().destroy(&warning->gameObject());
        frames(1);
    }
}
