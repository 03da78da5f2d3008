/*
 * Checks how a car's progress along a closed route is tracked, how its steering target is placed
 * ahead of that progress, and how laps are counted. The fixture builds the route and a bare car,
 * whose position the tests set by hand while frames run the tracker. Progress grows while the car
 * lies ahead of its progress point, and passing the route length of 40 wraps it and adds a lap.
 */
#include <cmath>
#include "ai/RouteFixture.hpp"
#include "platform/scene/Scene.hpp"

class CarPathFollowTest : public RouteFixture {};

TEST_F(CarPathFollowTest, FindsItsTargetRouteAndLapCounterAtStart) {
    route(square());
    CarPathFollow& f = car({0, 0, 0}, 3);
    frames(1);
    ASSERT_TRUE(f.target);
    EXPECT_EQ(f.target->name, "P3_Target");
    EXPECT_TRUE(f.Track);
    EXPECT_TRUE(f.pathExist);
    EXPECT_FALSE(f.sLapCounter) << "no StartLine_lapCounter in this scene";
    EXPECT_EQ(f.carPathFollow.get(), &f);
}

TEST_F(CarPathFollowTest, TargetLeadsTheProgressAlongTheRoute) {
    WaypointCircuit& c = route(square());
    CarPathFollow& f = car({0, 0, 0});
    frames(1);
    const Transform& t = f.target->transform;
    const Vec3 expected = c.GetRoutePoint(CarPathFollow::kTargetAhead).position;
    EXPECT_NEAR(glm::length(t.position() - expected), 0, 1e-4f);
    // The direction is taken at the progress point, not at the target's own place further along.
    const Vec3 dir = c.GetRoutePoint(0).direction;
    EXPECT_NEAR(glm::dot(t.forward(), dir), 1, 1e-4f);
    EXPECT_NEAR(t.right().y, 0, 1e-4f) << "the target's x axis lies across the route";
}

TEST_F(CarPathFollowTest, CarOnItsProgressPointOrBehindItDoesNotAdvance) {
    route(square());
    CarPathFollow& onPoint = car({0, 0, 0}, 1);
    CarPathFollow& behind = car({0, 0, -3}, 2);
    frames(30);
    EXPECT_EQ(onPoint.progressDistance, 0);
    EXPECT_EQ(behind.progressDistance, 0);
}

TEST_F(CarPathFollowTest, ProgressCatchesUpHalfTheGapPerFrame) {
    WaypointCircuit& c = route(square());
    const Vec3 ahead = c.GetRoutePosition(8);
    CarPathFollow& f = car(ahead);
    frames(1);
    // The step is half the straight-line distance to the car, not half the distance along the
    // route.
    const float firstStep = glm::length(c.GetRoutePosition(0) - ahead) * 0.5f;
    EXPECT_NEAR(f.progressDistance, firstStep, 1e-4f);
    int more = 0;
    // The limit of 50 frames keeps a tracker that never arrives from hanging the test.
    while (std::fabs(f.progressDistance - 8) > 0.05f && more < 50) {
        frames(1);
        ++more;
    }
    EXPECT_GT(more, 1) << "catching up takes several frames";
    EXPECT_LT(more, 50);
    EXPECT_NEAR(f.progressDistance, 8, 0.05f);
}

TEST_F(CarPathFollowTest, WithoutItsTargetTheProgressStandsStill) {
    WaypointCircuit& c = route(square());
    CarPathFollow& f = car(c.GetRoutePosition(8), 1, false);
    frames(10);
    EXPECT_FALSE(f.target);
    EXPECT_EQ(f.progressDistance, 0);
    EXPECT_EQ(f.iLapCounter, 1);
}

TEST_F(CarPathFollowTest, WrapsOnlyAboveTheRouteLength) {
    struct Case {
        float progress;
        bool lengthKnown;
        int lap;
        float after;
    };
    // The wrap takes the remainder and counts one lap however far the progress has run: 95 leaves
    // 15 but only reaches lap 2.
    for (const Case& k : {Case{40, true, 1, 40}, Case{40.5f, true, 2, 0.5f}, Case{95, true, 2, 15},
                          Case{40.5f, false, 1, 40.5f}}) {
        SCOPED_TRACE(k.progress);
        engine.replaceScene(std::make_unique<Scene>("Route"));
        WaypointCircuit& c = route(square());
        // Querying a position makes the route length known; without it, 40.5 stays as it is.
        if (k.lengthKnown) c.GetRoutePosition(0);
        // No target: only the wrap step of the update runs.
        CarPathFollow& f = car({0, 0, 0}, 1, false);
        // The first frame lets the component start before its progress is overwritten.
        frames(1);
        f.progressDistance = k.progress;
        frames(1);
        EXPECT_EQ(f.iLapCounter, k.lap);
        EXPECT_NEAR(f.progressDistance, k.after, 1e-4f);
    }
}

TEST_F(CarPathFollowTest, DrivingRoundTheLoopCountsOneLapPerWrap) {
    WaypointCircuit& c = route(square());
    CarPathFollow& f = car({0, 0, 0});
    frames(1);
    // The car moves along the route 0.1 per frame, as a car at 6 units per second would.
    float d = 0;
    for (int frame = 0; frame < 900; ++frame) {
        d += 0.1f;
        f.transform().setPosition(c.GetRoutePosition(d));
        frames(1);
    }
    // After 900 frames d is about 90, so two wraps give lap 3 with about 10 left over.
    EXPECT_EQ(f.iLapCounter, 1 + static_cast<int>(d / 40));
    EXPECT_NEAR(f.progressDistance, std::fmod(d, 40.0f), 0.2f);
}

TEST_F(CarPathFollowTest, CarLevelWithItsProgressPointDoesNotAdvance) {
    // A straight start, so the car can sit exactly square to the route direction.
    route({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {10, 0, 20}, {10, 0, -10}, {0, 0, -10}});
    // One unit to the side of the start, so the gap is at right angles to the route's +Z
    // direction.
    CarPathFollow& beside = car({1, 0, 0});
    frames(10);
    EXPECT_EQ(beside.progressDistance, 0) << "a dot product of 0 is not ahead";
}
