/*
 * Checks what the track table writes to the preferences and shows on screen as its scene starts. A
 * test stores the preferences of an earlier session, if it needs them, then calls build and reads
 * the results at once, because the table has started by the time build returns. The keys join a
 * track's scene name to a suffix, so track 0 uses T0_Lead and T0_Lock.
 */
#include <gmock/gmock.h>
#include "frontend/TrackTableFixture.hpp"

using MainMenuTest = TrackTableFixture;

TEST_F(MainMenuTest, FirstLaunchSeedsEveryLeaderboardAndStartsAtTheFirstTrack) {
    auto log = Log::capture();
    build(3);
    EXPECT_THAT(log.lines(), testing::Contains("Start for the first Time"));
    EXPECT_EQ(Prefs::getInt(PrefKeys::LastTableLoaded, -1), 0);
    EXPECT_EQ(table->CurrentScene, 0);
    // Two records of four comma-terminated fields each: name, score, empty loop, total.
    EXPECT_EQ(Prefs::getString("T0_Lead"), "A0,1000,,1000,B0,2000,,2000,");
    EXPECT_EQ(Prefs::getString("T2_Lead"), "A2,1002,,1002,B2,2002,,2002,");
    EXPECT_EQ(Prefs::getString("T0_Lock"), "Unlocked");
    EXPECT_FALSE(Prefs::hasKey("T1_Lock")) << "nothing here writes a locked value";
    EXPECT_FALSE(lockShown());
    EXPECT_EQ(table->TextTableName->text, "Track 0");
    EXPECT_EQ(previews(), (std::vector<int>{2, 0, 1})) << "the neighbours show from the start";
    EXPECT_EQ(table->S_CurrentBackground->sprite, table->TableBackgroundSpriteList[0]);
    EXPECT_EQ(table->S_CurrentBackground->transform().localScale, (Vec3{2, 3, 1}));
}

TEST_F(MainMenuTest, FirstLaunchKeepsRecordsStoredBeforeTheMenuEverRan) {
    Prefs::setString("T1_Lead", "ZED,5,,5,"); // a time trial saved headless into a new data directory
    build(3);
    // The seeds go in front of what is stored: for track 1 their scores are 1000 + 1 and 2000 + 1,
    // and the ZED record follows unchanged.
    EXPECT_EQ(Prefs::getString("T1_Lead"), "A1,1001,,1001,B1,2001,,2001,ZED,5,,5,");
}

TEST_F(MainMenuTest, LaterLaunchesKeepTheBoardsStartAtTheStoredTrackAndReopenOpenTracks) {
    Prefs::setInt(PrefKeys::LastTableLoaded, 2);
    Prefs::setString("T0_Lead", "ZED,5,,5,");
    Prefs::setString("T0_Lock", "Locked");
    auto log = Log::capture();
    build(3);
    EXPECT_THAT(log.lines(), testing::Not(testing::Contains("Start for the first Time")));
    EXPECT_EQ(Prefs::getString("T0_Lead"), "ZED,5,,5,");
    EXPECT_FALSE(Prefs::hasKey("T1_Lead"));
    EXPECT_EQ(Prefs::getString("T0_Lock"), "Unlocked") << "a track marked open never stays locked";
    EXPECT_EQ(table->CurrentScene, 2);
    EXPECT_TRUE(lockShown());
    EXPECT_EQ(table->TextTableName->text, "Track 2");
    // Track 2 is the last of three, so its next neighbour wraps round to track 0.
    EXPECT_EQ(previews(), (std::vector<int>{1, 2, 0}));
}

TEST_F(MainMenuTest, AStoredTrackPastTheTableStartsAtTheFirstTrack) {
    // With three tracks the valid range is 0 to 2, so 3 is the first value past it.
    for (int stored : {3, 7, -1}) {
        SCOPED_TRACE(stored);
        scene().clear();
        Prefs::setInt(PrefKeys::LastTableLoaded, stored);
        // The fixture's build appends to this list. Without the clear, the second round would find
        // its previews at 5, 3, 4 instead of 2, 0, 1.
        thumbnails.clear();
        build(3);
        EXPECT_EQ(table->CurrentScene, 0);
        EXPECT_EQ(previews(), (std::vector<int>{2, 0, 1}));
        EXPECT_EQ(table->TextTableName->text, "Track 0");
    }
}
