/*
 * Checks how a track's bot volumes get from JSON into the scene. The first tests read text into
 * plain data and reject malformed input; the next builds trigger boxes along a route from such
 * data; the last fits sensors to a bot and lets one report a wall. The later tests fill in their
 * data directly, so a reading error does not disturb them.
 */
#include <string>
#include "ai/AiSensorKit.hpp"
#include "ai/AiVolumes.hpp"
#include "ai/BotFixture.hpp"
#include "ai/RouteFixture.hpp"
#include "ai/TriggersAI.hpp"
#include "ai/raycontrol.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"

namespace {

// Parses under the name oval.json, which error messages are expected to repeat, and passes on only
// the "ai" part.
AiVolumeData readAi(const std::string& json) { return AiVolumes::read(AssetNode::parse(json, "oval.json")["ai"]); }

// Every value differs from its neighbours where it matters, so swapped fields or a changed order
// would show up.
TEST(AiVolumesRead, ReadsTriggersAndSensors) {
    const AiVolumeData data = readAi(R"({"ai": {
        "triggers": [{"distance": 12.5, "depth": 0.6, "allowRandomValue": [true, false],
                      "targets": [0, -0.3, 0.2], "successRate": [100, 40, 0]}],
        "sensors": [{"whatray": 3, "center": [0.2, 0, 0.1], "size": [0.1, 0.1, 0.3]}]}})");
    ASSERT_EQ(data.triggers.size(), 1u);
    const AiVolumeData::Trigger& t = data.triggers[0];
    EXPECT_EQ(t.distance, 12.5f);
    EXPECT_EQ(t.depth, 0.6f);
    EXPECT_EQ(t.allowRandomValue, (std::vector<bool>{true, false}));
    EXPECT_EQ(t.targets, (std::vector<float>{0, -0.3f, 0.2f}));
    EXPECT_EQ(t.successRate, (std::vector<int>{100, 40, 0}));
    ASSERT_EQ(data.sensors.size(), 1u);
    EXPECT_EQ(data.sensors[0].whatray, 3);
    EXPECT_EQ(data.sensors[0].center, Vec3(0.2f, 0, 0.1f));
    EXPECT_EQ(data.sensors[0].size, Vec3(0.1f, 0.1f, 0.3f));
}

// Each case breaks one rule: a missing distance, one target for two random flags, a success rate
// of 101, a depth of 0, a whatray of 5, a center with two numbers, a size with a zero side, and a
// list in place of the object. The message has to name the exact field, index included, so that a
// track's author can find it.
TEST(AiVolumesRead, MalformedVolumesNameTheFileAndTheField) {
    const struct {
        const char* ai;
        const char* field;
    } cases[] = {
        {R"({"triggers": [{"allowRandomValue": [], "targets": [], "successRate": []}]})", "triggers[0].distance"},
        {R"({"triggers": [{"distance": 1, "allowRandomValue": [true, true], "targets": [0], "successRate": [1, 1]}]})",
         "triggers[0].targets"},
        {R"({"triggers": [{"distance": 1, "allowRandomValue": [true], "targets": [0], "successRate": [101]}]})",
         "triggers[0].successRate[0]"},
        {R"({"triggers": [{"distance": 1, "depth": 0, "allowRandomValue": [], "targets": [], "successRate": []}]})",
         "triggers[0].depth"},
        {R"({"sensors": [{"whatray": 5, "center": [0, 0, 0], "size": [1, 1, 1]}]})", "sensors[0].whatray"},
        {R"({"sensors": [{"whatray": 1, "center": [0, 0], "size": [1, 1, 1]}]})", "sensors[0].center"},
        {R"({"sensors": [{"whatray": 1, "center": [0, 0, 0], "size": [1, 0, 1]}]})", "sensors[0].size"},
        {R"([])", "ai"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ai);
        try {
            readAi(std::string(R"({"ai": )") + c.ai + "}");
            // Reached only when the reader accepts the bad input; without it such a case would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("oval.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

class AiVolumesBuild : public RouteFixture {};

// Uses a square route and a road width of 3. Position and direction are compared with the route's
// own point at distance 5, so the test holds wherever the route lies.
TEST_F(AiVolumesBuild, TriggersLieAcrossTheRoadAtTheirDistance) {
    WaypointCircuit& r = route(square());
    AiVolumeData data;
    data.triggers.push_back({5, 0.5f, {false}, {0.3f}, {80}});
    // Empty lists are allowed: a trigger without choices still gets its object.
    data.triggers.push_back({15, 0.4f, {}, {}, {}});
    AiVolumes::build(scene(), data, r, 3);

    GameObject* first = scene().find("TriggerAI_0");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->tag, "TriggerAI");
    EXPECT_NEAR(Math::distance(first->transform.position(), r.GetRoutePoint(5).position), 0, 1e-4f);
    // A dot product of 1 between unit vectors means the same direction, so the box faces along the
    // route and its width lies across the road.
    EXPECT_NEAR(Math::dot(first->transform.forward(), r.GetRoutePoint(5).direction), 1, 1e-3f);
    auto* box = first->get<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTrigger);
    // Width comes from the road, height from a constant and depth from the trigger's data.
    EXPECT_EQ(box->size, Vec3(3, AiVolumes::kTriggerHeight, 0.5f));
    auto* volume = first->get<TriggersAI>();
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->l_allowRandomValue, std::vector<bool>{false});
    EXPECT_EQ(volume->l_targetsValues, std::vector<float>{0.3f});
    EXPECT_EQ(volume->successRate_BestTargetPos, std::vector<int>{80});
    EXPECT_TRUE(scene().find("TriggerAI_1"));
    EXPECT_FALSE(scene().find(AiSensorKit::kObjectName)) << "no sensors, no kit";
}

class AiSensorKitTest : public BotFixture {};

// The kit has to be in the scene before the bot is made, because the bot takes its sensors from
// it. The fitted object is named after whatray, here 2, and keeps a reference to its bot so that
// it can report what it meets.
TEST_F(AiSensorKitTest, BotsGetTheTracksSensorsAndHearFromThem) {
    scene().create(AiSensorKit::kObjectName).add<AiSensorKit>()->sensors = {{2, {0.3f, 0, 0}, {0.2f, 0.2f, 0.3f}}};
    CarAI& ai = bot();
    Transform* fitted = ai.gameObject().transform.find("Sensor_2");
    ASSERT_TRUE(fitted);
    GameObject* sensorObj = &fitted->gameObject();
    const auto* sensor = sensorObj->get<raycontrol>();
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->whatray, 2);
    EXPECT_EQ(sensor->carai_script.get(), &ai);
    EXPECT_TRUE(sensorObj->get<BoxCollider>()->isTrigger);
    // Sensors listen for walls and obstacles only: cars and other sensors pass through them.
    EXPECT_EQ(sensorObj->layer, AiSensorKit::kSensorLayer);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(AiSensorKit::kSensorLayer, ai.gameObject().layer));
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(AiSensorKit::kSensorLayer, AiSensorKit::kSensorLayer));

    // A wall alongside on the right meets the sensor while the bot waits at the start.
    ai.CheckObstacles();
    // Placed through the bot's transform, so the wall stands on its right whichever way the bot
    // faces at the start.
    box("Wall_Right", ai.transform().transformPoint({0.45f, 0, 0}), {0.1f, 0.4f, 1}, "Wall");
    runSeconds(0.1);
    EXPECT_EQ(ai.Obstacles, "Right");
    // A distance above zero shows that the bot measured the wall and did not just note its side.
    EXPECT_GT(ai.ObstacleDistance, 0);
}

} // namespace
