#include <cmath>
#include "ai/BotFixture.hpp"
#include "ai/CarPathFollow.hpp"
#include "ai/WaypointCircuit.hpp"

namespace {

/// A long straight route up +Z (and a return leg far off to the side), with a bot on it
/// released at racing speed.
class FinishedDriverTest : public BotFixture {
protected:
    WaypointCircuit& straightRoute(float roadWidth) {
        road(400);
        GameObject& path = scene().create("Track_Path");
        auto* route = path.add<WaypointCircuit>();
        std::vector<Vec3> points;
        for (float z = -40; z <= 160; z += 4) points.push_back({0, 0, z});
        for (float z = 160; z >= -40; z -= 4) points.push_back({40, 0, z});
        for (std::size_t k = 0; k < points.size(); ++k) {
            GameObject& w = scene().create("Waypoint_" + std::to_string(k), &path.transform);
            w.transform.localPosition = points[k];
            route->waypointList.items.emplace_back(&w);
        }
        route->CachePositionsAndDistances();
        route->roadWidth = roadWidth;
        return *route;
    }
    /// A bot racing `x` off the middle of the route, for three seconds.
    CarAI& racing(float x) {
        CarAI& ai = bot(2, {x, 0, 0});
        steeringTarget(2).transform.localPosition = Vec3{x, 0, 0};
        release(ai);
        runSeconds(3);
        return ai;
    }
    static float speedOf(CarAI& ai) { return carOf(ai)._localVelovity(); }
};

TEST_F(FinishedDriverTest, EasesOffToTheEdgeOnTheSideItLeansTo) {
    for (float x : {0.15f, -0.15f}) {
        SCOPED_TRACE(x);
        engine.replaceScene(std::make_unique<Scene>("Finish"));
        straightRoute(2.2f);
        CarAI& ai = racing(x);
        CarController& car = carOf(ai);
        const float atLine = speedOf(ai);
        ASSERT_GT(atLine, 2.5f);
        car.raceIsFinished = true;

        // Gradually: at most the ease-off rate below its speed at the line, never a wall.
        runSeconds(1);
        EXPECT_GT(speedOf(ai), atLine - 0.5f - 0.15f);
        runSeconds(5);
        const float aside = ai.transform().position().x;
        EXPECT_EQ(ai.finishedDriver.side(), x > 0 ? 1 : -1);
        EXPECT_NEAR(aside, (x > 0 ? 1 : -1) * 0.8f, 0.12f) << "at the edge, the racing line two car widths away";
        EXPECT_NEAR(speedOf(ai), ai.finishedDriver.settings.crawlSpeed, 0.2f) << "crawling on";
        EXPECT_GT(ai.transform().forward().z, 0.98f) << "along the road";
    }
}

TEST_F(FinishedDriverTest, WithoutARoadWidthTheCarOnlyCoasts) {
    straightRoute(0);
    CarAI& ai = racing(0.15f);
    carOf(ai).raceIsFinished = true;
    runSeconds(8);
    EXPECT_FALSE(carOf(ai).b_DriveAfterFinish);
    EXPECT_EQ(ai.finishedDriver.side(), 0);
    EXPECT_LT(speedOf(ai), 0.1f);
}

TEST_F(FinishedDriverTest, EdgeOffsetKeepsTheCarOnTheRoad) {
    FinishedDriver driver;
    EXPECT_FLOAT_EQ(driver.edgeOffset(2.2f), 0.8f);
    EXPECT_FLOAT_EQ(driver.edgeOffset(3.0f), 1.2f);
    EXPECT_FLOAT_EQ(driver.edgeOffset(0.4f), 0.0f) << "a lane too narrow to pull aside in";
}

} // namespace
