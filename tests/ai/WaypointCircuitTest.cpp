/*
 * Pins the arithmetic of a closed route on a square with sides of 10: cached points and distances,
 * the wrap of distances past either end, the smoothed curve between corners, and the direction
 * along it. Each test gets its circuit from the fixture's route() and queries it by distance. A
 * query also leaves its working values in the circuit's own fields, so tests that read those do so
 * straight after the query.
 */
#include "ai/RouteFixture.hpp"
#include "support/ExpectVec.hpp"

class WaypointCircuitTest : public RouteFixture {};

TEST_F(WaypointCircuitTest, SquareRouteIsMeasuredAlongItsChords) {
    WaypointCircuit& c = route(square());
    EXPECT_EQ(c.distances, (std::vector<float>{0, 10, 20, 30, 40}));
    ASSERT_EQ(c.points.size(), 5u);
    expectNear(c.points[4], square()[0]);
    EXPECT_EQ(c.Length, 0) << "filled by the first query";
    // Called for its side effect alone: Length goes from 0 to the last cached distance, 40.
    c.GetRoutePosition(3);
    EXPECT_EQ(c.Length, 40);
}

TEST_F(WaypointCircuitTest, EveryWaypointDistanceGivesThatWaypointExactly) {
    WaypointCircuit& c = route(square());
    const std::vector<Vec3> w = square();
    struct Case {
        float dist;
        Vec3 expected;
    };
    // With a lap of 40, both 40 and 80 wrap to 0 and give w[0], while -10 wraps to 30 and gives
    // w[3].
    for (const Case& k : {Case{0, w[0]}, Case{10, w[1]}, Case{20, w[2]}, Case{30, w[3]}, Case{40, w[0]}, Case{80, w[0]},
                          Case{-10, w[3]}}) {
        SCOPED_TRACE(k.dist);
        expectNear(c.GetRoutePosition(k.dist), k.expected);
    }
}

TEST_F(WaypointCircuitTest, DistancesWrapBothWays) {
    WaypointCircuit& c = route(square());
    expectNear(c.GetRoutePosition(-5), c.GetRoutePosition(35));
    expectNear(c.GetRoutePosition(47.5f), c.GetRoutePosition(7.5f));
}

TEST_F(WaypointCircuitTest, PositionsBetweenWaypointsFollowTheSmoothedCurve) {
    WaypointCircuit& c = route(square());
    // Halfway along the first side the four control points are w3, w0, w1, w2.
    const std::vector<Vec3> w = square();
    // Distance 5 lies between the cached 0 and 10, so the fraction is 5 / 10 = 0.5.
    expectNear(c.GetRoutePosition(5), WaypointCircuit::CatmullRom(w[3], w[0], w[1], w[2], 0.5f));
    EXPECT_EQ(c.p0n, 3);
    EXPECT_EQ(c.p1n, 0);
    EXPECT_EQ(c.p2n, 1);
    EXPECT_EQ(c.p3n, 2);
    EXPECT_FLOAT_EQ(c.i, 0.5f);
    // The curve bulges outward between corners of a square.
    EXPECT_LT(c.GetRoutePosition(5).x, 0);
}

TEST_F(WaypointCircuitTest, CatmullRomPassesThroughItsInnerPoints) {
    const Vec3 p0{-3, 1, 0}, p1{0, 0, 0}, p2{4, 2, 1}, p3{5, 5, 5};
    expectNear(WaypointCircuit::CatmullRom(p0, p1, p2, p3, 0), p1);
    expectNear(WaypointCircuit::CatmullRom(p0, p1, p2, p3, 1), p2);
}

TEST_F(WaypointCircuitTest, DirectionNearTheEndOfTheLoopPointsIntoTheFirstSide) {
    WaypointCircuit& c = route(square());
    // 39.95 is on the last side, 0.05 short of where the loop closes.
    const WaypointCircuit::RoutePoint at = c.GetRoutePoint(39.95f);
    EXPECT_NEAR(glm::length(at.direction), 1, 1e-4f);
    EXPECT_GT(at.direction.z, 0) << "the first side runs along +z";
    const WaypointCircuit::RoutePoint mid = c.GetRoutePoint(5);
    EXPECT_GT(mid.direction.z, 0.9f);
}

TEST_F(WaypointCircuitTest, FewerThanTwoWaypointsBuildNoCache) {
    WaypointCircuit& c = route({{1, 2, 3}});
    EXPECT_TRUE(c.points.empty());
    EXPECT_TRUE(c.distances.empty());
    // The result is the zero vector, not the lone waypoint at (1, 2, 3).
    expectNear(c.GetRoutePosition(5), Vec3{0});
}
