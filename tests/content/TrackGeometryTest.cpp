#include <gtest/gtest.h>
#include <cmath>
#include "content/TrackCrossings.hpp"
#include "content/TrackFile.hpp"
#include "content/TrackMeshBuilder.hpp"
#include "content/TrackRecipe.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/RoadRibbon.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "support/EngineFixture.hpp"

TEST(TrackMeshBuilder, BankedRoadRaisesTheEdgeTheBankNames) {
    TrackData t;
    // Waypoint 0 in the middle of a straight heading +z: its right-hand side is +x.
    t.waypoints = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {10, 0, 10}, {10, 0, -10}, {0, 0, -10}, {0, 0, -5}};
    for (float bank : {20.0f, -20.0f}) {
        SCOPED_TRACE(bank);
        t.banking.assign(t.waypoints.size(), bank);
        const auto road = TrackMeshBuilder(t, 8).road(0, 1, 1.0f, 0, 0, Vec4{1});
        float leftY = 0, rightY = 0;
        for (int k = 0; k < 4; ++k) {
            const Vec3& v = road->vertices[k];
            if (std::fabs(v.z) > 1e-4f) continue;
            (v.x > 0 ? rightY : leftY) = v.y;
        }
        EXPECT_NEAR(rightY - leftY, 2 * std::sin(glm::radians(bank)), 1e-4f);
        EXPECT_NEAR(rightY + leftY, 0, 1e-4f) << "the road pivots about its middle";
    }
}

TEST(TrackCrossings, TheUpperStretchOfACrossingIsADeck) {
    // Figure of eight through the origin: at t = 0 the road passes 0.9 up, at t = pi 0.9 down.
    std::vector<Vec3> waypoints;
    for (int k = 0; k < 28; ++k) {
        const float t = 6.2831853f * static_cast<float>(k) / 28;
        waypoints.push_back({12 * std::sin(t), 0.9f * std::cos(t), 6 * std::sin(2 * t)});
    }
    const std::vector<Vec3> line = RoadRibbon::centreLine(waypoints, 8);
    const int n = static_cast<int>(line.size());
    const TrackCrossings crossings(line, 2.05f);
    EXPECT_FALSE(crossings.conflict());
    EXPECT_TRUE(crossings.over(0));
    EXPECT_TRUE(crossings.over(1)) << "the deck reaches beyond the middle of the crossing";
    EXPECT_FALSE(crossings.over(n / 2)) << "the lower road";
    EXPECT_FALSE(crossings.over(n / 4)) << "the end of a lobe";
    EXPECT_FALSE(crossings.over(3 * n / 4));

    for (Vec3& w : waypoints) w.y = 0;
    const TrackCrossings level(RoadRibbon::centreLine(waypoints, 8), 2.05f);
    ASSERT_TRUE(level.conflict());
    EXPECT_LT(glm::length(level.conflict()->at), 2.1f);
}

/// The bridge of Crossover: the stretch along z passes 1.3 up over the one along x, which
/// dips to -0.3, where both cross at the origin.
class BridgeTest : public EngineFixture {
protected:
    BridgeTest() {
        Prefs::openInMemory();
        const TrackData track = *TrackFile::resolve("Crossover");
        engine.scenes().add(track.name, TrackRecipe::recipe(track));
        engine.scenes().loadNow(0);
        frames(1);
    }
    static std::optional<RaycastHit> cast(const Vec3& from, const Vec3& direction, float length) {
        RaycastHit hit;
        if (!Physics::raycast(from, direction, length, Physics::kDefaultRaycastLayers, &hit)) return std::nullopt;
        return hit;
    }
    const Vec3 upper{0, 0, 1}, lower{1, 0, 0};
};

TEST_F(BridgeTest, EachLevelHasItsOwnRoadUnderneath) {
    std::optional<RaycastHit> deck = cast({0, 4, 0}, -Math::Up, 10);
    ASSERT_TRUE(deck);
    EXPECT_NEAR(deck->point.y, 1.3f, 0.05f);
    EXPECT_NE(deck->gameObject->tag, "Wall");
    std::optional<RaycastHit> below = cast({0, 0.6f, 0}, -Math::Up, 10);
    ASSERT_TRUE(below);
    EXPECT_NEAR(below->point.y, -0.3f, 0.05f);
    EXPECT_NE(below->gameObject->tag, "Wall");
}

TEST_F(BridgeTest, WallsOfOneLevelNeverCrossTheOther) {
    // At car height along each road through the crossing: nothing in the way.
    EXPECT_FALSE(cast(Vec3{0, -0.15f, 0} - lower * 3.5f, lower, 7)) << "under the bridge";
    EXPECT_FALSE(cast(Vec3{0, 1.45f, 0} - upper * 3.5f, upper, 7)) << "over the bridge";
    // Sideways, each road is kept by its own walls: the lower ones run on under the deck,
    // the deck has its parapets.
    for (const auto& [from, side] : {std::pair{Vec3{0, -0.15f, 0}, upper}, std::pair{Vec3{0, 1.45f, 0}, lower}}) {
        SCOPED_TRACE(from.y);
        std::optional<RaycastHit> wall = cast(from, side, 4);
        ASSERT_TRUE(wall);
        EXPECT_EQ(wall->gameObject->tag, "Wall");
        EXPECT_NEAR(wall->distance, 1.2f + 0.2f + 0.3f, 0.1f);
    }
}
