/*
 * Checks how start slots are named, where slots beyond a track's own grid lie, and how many cars a
 * loop can hold.
 */
#include <gtest/gtest.h>
#include "content/StartGrid.hpp"
#include "content/TrackFile.hpp"

TEST(StartGrid, NamesFollowTheRaceManagersLookUp) {
    // The race manager asks for "Start_Position_0" + (slot + 1), so two-digit slots keep the 0.
    EXPECT_EQ(StartGrid::objectName(0), "Start_Position_01");
    EXPECT_EQ(StartGrid::objectName(8), "Start_Position_09");
    EXPECT_EQ(StartGrid::objectName(9), "Start_Position_010");
    EXPECT_EQ(StartGrid::objectName(63), "Start_Position_064");
}

TEST(StartGrid, BiggerFieldsRepeatTheLastTwoSlotsRowByRow) {
    TrackData t;
    t.waypoints = {{0, 0, 0}, {0, 0, 50}, {10, 0, 50}, {10, 0, 0}}; // 120 long
    t.startGrid = {{-0.8f, -0.4f}, {-1.4f, 0.4f}, {-2.0f, -0.4f}, {-2.6f, 0.4f}};
    struct Case {
        int slot;
        float distance, offset;
    };
    // Slots 4 and up copy slot 2 or 3, moved back 1.2 for each extra row. Slot 4 is -2.0 - 1.2 =
    // -3.2, and slot 63 is slot 3 moved back (63 - 3) / 2 = 30 rows, to -38.6.
    for (const Case& c : {Case{0, -0.8f, -0.4f}, Case{3, -2.6f, 0.4f}, Case{4, -3.2f, -0.4f}, Case{5, -3.8f, 0.4f},
                          Case{6, -4.4f, -0.4f}, Case{63, -2.6f - 30 * 1.2f, 0.4f}}) {
        SCOPED_TRACE(c.slot);
        const TrackData::GridSlot s = StartGrid::slot(t, c.slot);
        EXPECT_NEAR(s.distance, c.distance, 1e-4f);
        EXPECT_EQ(s.offset, c.offset);
    }
    EXPECT_EQ(StartGrid::fitting(t, 64), 64);
    // On a 42-unit loop only the slots within 21 behind the line fit: slot 33 lies at -20.6.
    t.waypoints = {{0, 0, 0}, {0, 0, 11}, {10, 0, 11}, {10, 0, 0}};
    // Slot 34 would lie at -2.0 - 16 * 1.2 = -21.2, beyond half the loop, so slots 0 to 33 remain.
    EXPECT_EQ(StartGrid::fitting(t, 64), 34);
    // The answer is capped by the number of cars asked for.
    EXPECT_EQ(StartGrid::fitting(t, 3), 3);
}

TEST(StartGrid, EveryInstalledTrackHostsTheLargestField) {
    for (const TrackData& t : TrackFile::loadAll()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(StartGrid::fitting(t, StartGrid::kMaxCars), StartGrid::kMaxCars);
    }
}
