/*
 * Checks which finished races the replay store keeps as records and which one it offers as the
 * best. A race is a record only if the track's leaderboard text in the preferences gained its
 * time, so the test moves that text and the store forward together. The in-memory preferences and
 * a folder per process keep real data out of it.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>
#include "data/PrefKeys.hpp"
#include "platform/system/Prefs.hpp"
#include "replay/ReplayStore.hpp"

namespace {
class ReplayStoreTest : public ::testing::Test {
protected:
    ReplayStoreTest() { Prefs::openInMemory(); }
    ~ReplayStoreTest() override { std::filesystem::remove_all(dir); }
    static ReplayFile race(const std::string& mode, int ms) {
        ReplayFile f;
        f.track = "Pinewood";
        f.mode = mode;
        f.finishMs = ms;
        f.laps = 3;
        return f;
    }
    // Declared before store, which is built from it; members are initialised in this order.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("replaystore-" + std::to_string(getpid()));
    ReplayStore store{dir};
};
} // namespace

TEST_F(ReplayStoreTest, KeepsTheReplayOfANewRecordOnly) {
    const std::string key = PrefKeys::trackLead("Pinewood");
    Prefs::setString(key, "OLD,90000,,90000,");
    // The leaderboard as it stood before the race; keep() is given it to tell a new entry from an
    // old one.
    const std::string before = Prefs::getString(key);
    store.keep(race("TimeTrial", 85000), before); // finished, but no name entered: no record
    EXPECT_FALSE(std::filesystem::exists(store.pathFor("Pinewood", 85000)));
    EXPECT_TRUE(std::filesystem::exists(store.lastRace()));

    Prefs::setString(key, before + "NEW,85000,,85000,");
    store.keep(race("Arcade", 85000), before); // not a time trial
    EXPECT_FALSE(std::filesystem::exists(store.pathFor("Pinewood", 85000)));
    store.keep(race("TimeTrial", 85000), before);
    EXPECT_TRUE(std::filesystem::exists(store.pathFor("Pinewood", 85000)));
    // The folder is named by a fingerprint of the track, never by a typed name.
    EXPECT_EQ(store.pathFor("Pinewood", 85000).parent_path().parent_path(), dir / "replays");

    // Saved directly, without a leaderboard entry: the file exists, but best() must pass over it
    // until the entry is added below.
    ASSERT_TRUE(store.save(race("TimeTrial", 80000)));
    EXPECT_EQ(store.best("Pinewood", 3)->finishMs, 85000) << "80000 is no record of the track";
    Prefs::setString(key, Prefs::getString(key) + "TOP,80000,,80000,");
    EXPECT_EQ(store.best("Pinewood", 3)->finishMs, 80000);
    EXPECT_FALSE(store.best("Pinewood", 1)) << "a ghost drives the laps of the race";
}
