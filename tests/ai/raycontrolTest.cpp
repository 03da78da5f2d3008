/*
 * Checks how a trigger sensor tells its car about obstacles, and how long the car keeps what it
 * was told. The sensor's whatray picks the side and the entered object decides whether there is a
 * report; the car then holds it through one CheckObstacles call and drops it at the next.
 */
#include "ai/BotFixture.hpp"
#include "ai/raycontrol.hpp"

namespace {

class raycontrolTest : public BotFixture {};

TEST_F(raycontrolTest, ReportsTheSideAndDistanceOfItsKind) {
    CarAI& ai = bot();
    ai.CheckObstacles(); // places the ray origins
    GameObject& sensorObj = scene().create("Sensor", &ai.gameObject().transform);
    sensorObj.transform.localPosition = {0, 0, 0.6f};
    auto* sensor = sensorObj.add<raycontrol>();
    sensor->carai_script = &ai;
    GameObject& wall = box("Wall_Left", ai.transform().transformPoint({0, 0, 0.8f}), {2, 0.4f, 0.1f}, "Wall");
    GameObject& cone = box("Cone", ai.transform().transformPoint({0, 0, 0.8f}), {0.1f, 0.1f, 0.1f}, "obstacle");
    // Same place and size as the cone but created without a tag, and it alone goes unreported for
    // whatray 1.
    GameObject& prop = box("Prop", ai.transform().transformPoint({0, 0, 0.8f}), {0.1f, 0.1f, 0.1f});
    const Vec3 p = wall.get<Collider>()->closestPointOnBounds(sensorObj.transform.position());

    struct Case {
        int whatray;
        GameObject* entering;
        const char* side; ///< nullptr: no report
    } cases[] = {
        {1, &wall, "Left"}, {2, &wall, "Right"}, {3, &wall, "Right"}, {4, &wall, "Left"},
        {5, &wall, nullptr}, {1, &cone, "Left"}, {1, &prop, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whatray);
        // Reset for each case, since a case without a report must leave exactly these values and
        // not those of the case before.
        ai.Obstacles = "Null";
        ai.ObstacleDistance = -1;
        sensor->whatray = c.whatray;
        sensor->onTriggerEnter(*c.entering->get<Collider>());
        if (!c.side) {
            EXPECT_EQ(ai.Obstacles, "Null");
            EXPECT_EQ(ai.ObstacleDistance, -1);
            continue;
        }
        EXPECT_EQ(ai.Obstacles, c.side);
        // The distance runs from the car's own ray origin on the reported side, not from the
        // sensor, so CheckObstacles has to have placed the origins first.
        const Vec3 from = std::string(c.side) == "Left" ? ai.PosLeft : ai.PosRight;
        const Vec3 q = c.entering->get<Collider>()->closestPointOnBounds(sensorObj.transform.position());
        EXPECT_FLOAT_EQ(ai.ObstacleDistance, Math::distance(q, from));
        if (c.entering == &wall) { EXPECT_EQ(q, p); }
    }
}

TEST_F(raycontrolTest, AReportCountsForTheNextSensingStageOnly) {
    CarAI& ai = bot();
    ai.TakeSensorReport("Right", 0.7f);
    ai.CheckObstacles(); // open road: the bot's own rays see nothing
    EXPECT_EQ(ai.Obstacles, "Right");
    EXPECT_EQ(ai.ObstacleDistance, 0.7f);
    ai.CheckObstacles();
    EXPECT_EQ(ai.Obstacles, "Null");
}

} // namespace
