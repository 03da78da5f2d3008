/*
 * Loads each track into a scene and walks its checkpoints in order, checking their numbers, the
 * road beneath them, their heading and the gaps between them. The checks use the built scene and
 * its physics, not the track file alone.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "ai/WaypointCircuit.hpp"
#include "content/TrackCheckpoints.hpp"
#include "content/TrackFile.hpp"
#include "content/TrackRecipe.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/system/Prefs.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/respawnOrder.hpp"

class TrackCheckpointsTest : public EngineFixture {
protected:
    TrackCheckpointsTest() { Prefs::openInMemory(); }
};

TEST_F(TrackCheckpointsTest, EveryTrackHasNumberedCheckpointsOnItsRoadAllRoundTheLoop) {
    for (const TrackData& track : TrackFile::loadAll(TrackFile::defaultDir())) {
        SCOPED_TRACE(track.name);
        engine.scenes().add(track.name, TrackRecipe::recipe(track));
        engine.scenes().loadNow(engine.scenes().indexOf(track.name));
        Scene& s = scene();
        GameObject* list = s.find("RespawnOrderList");
        ASSERT_TRUE(list && list->get<respawnOrder>());
        GameObject* line = s.find("StartLine_lapCounter");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->tag, "TriggerStart") << "the on-back detector ignores the line";
        WaypointCircuit& route = *s.find("Track_Path")->get<WaypointCircuit>();

        std::vector<GameObject*> checkpoints = s.findAllWithTag("Checkpoint");
        ASSERT_GE(checkpoints.size(), 4u);
        // A checkpoint may stand on any surface the track declares, so the tags of all of them are
        // accepted.
        std::vector<std::string> roads;
        for (const TrackData::Surface& surface : track.surfaces) roads.push_back(surface.grip._Tag);
        for (std::size_t k = 0; k < checkpoints.size(); ++k) {
            const GameObject& c = *checkpoints[k];
            SCOPED_TRACE(c.name);
            // The search result has to come in driving order with numbers from 0, since the gap
            // and heading checks below rely on neighbours in this list.
            EXPECT_EQ(respawnOrder::checkpointNumber(c), static_cast<int>(k));
            const Vec3 at = c.transform.position();
            RaycastHit hit;
            // Starts 0.3 above the checkpoint and reaches 0.3 below it, so the road must lie
            // within that distance of its height.
            ASSERT_TRUE(Physics::raycast(at + Vec3{0, 0.3f, 0}, -Math::Up, 0.6f, Physics::kDefaultRaycastLayers, &hit));
            EXPECT_NE(std::find(roads.begin(), roads.end(), hit.gameObject->tag), roads.end()) << hit.gameObject->tag;
            EXPECT_GT(Math::distance(at, line->transform.position()), TrackCheckpoints::kClearOfLine - 0.05f);
            // Facing the way the cars drive, and no long stretch without one.
            const Vec3 next = checkpoints[(k + 1) % checkpoints.size()]->transform.position();
            // A dot product above 0.7 allows roughly 45 degrees between the heading and the
            // straight line to the next checkpoint, which leaves room for bends. The modulo makes
            // the last one face the first.
            EXPECT_GT(Math::dot(c.transform.forward(), Math::normalized(next - at)), 0.7f);
            // The two clearances allow for the longer gap across the start line, where the
            // checkpoints on both sides keep their distance.
            EXPECT_LT(Math::distance(at, next), TrackCheckpoints::kSpacing * 1.3f + 2 * TrackCheckpoints::kClearOfLine);
        }
        EXPECT_GT(route.Length, 0);
    }
}
