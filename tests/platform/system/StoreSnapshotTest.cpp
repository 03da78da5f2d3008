/*
 * Tests copying a preference store to another file. Stores are made through Prefs and closed, then
 * StoreSnapshot::copy is run on them, and the result is judged by opening the copy with Prefs.
 * Sources that are not a plain store must be refused with an error text that names them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include "platform/system/Prefs.hpp"
#include "platform/system/StoreSnapshot.hpp"

namespace fs = std::filesystem;

namespace {
struct StoreSnapshotTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("toyracer_snapshot_" + std::to_string(getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        // Moves Prefs off any file in the directory before it is deleted. The first test ends with
        // the copy still open.
        Prefs::openInMemory();
        fs::remove_all(dir);
    }
};
} // namespace

TEST_F(StoreSnapshotTest, TheCopyHoldsTheStoreAndTheOriginalKeepsOnlyItsFile) {
    const fs::path store = dir / "data" / "prefs.sqlite";
    Prefs::open(store);
    Prefs::setInt("HowManyPlayers", 2);
    Prefs::setString("Which_GameMode", "TimeTrial");
    Prefs::close();
    std::string error;
    ASSERT_TRUE(StoreSnapshot::copy(store, dir / "copy.sqlite", error)) << error;
    // Counts the entries in the store's directory. Exactly one means that copying left nothing
    // beside the original.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "data"), fs::directory_iterator()), 1)
        << "no WAL files left beside the store";
    ASSERT_TRUE(Prefs::open(dir / "copy.sqlite"));
    EXPECT_EQ(Prefs::getInt("HowManyPlayers"), 2);
    EXPECT_EQ(Prefs::getString("Which_GameMode"), "TimeTrial");
}

TEST_F(StoreSnapshotTest, NoStoreALinkOrAnotherKindOfFileIsRefusedSayingWhy) {
    const fs::path missing = dir / "data" / "none.sqlite", link = dir / "data" / "link.sqlite", text = dir / "notes.txt";
    // The link gets a valid store as its target, so it is being a link that must cause the
    // refusal.
    Prefs::open(dir / "real.sqlite");
    Prefs::setInt("x", 1);
    Prefs::close();
    fs::create_symlink(dir / "real.sqlite", link);
    { std::ofstream(text) << "not a database, but long enough to have a header of sorts, and then some more text"; }
    for (const fs::path& from : {missing, link, text}) {
        SCOPED_TRACE(from.filename().string());
        std::string error;
        EXPECT_FALSE(StoreSnapshot::copy(from, dir / "copy.sqlite", error));
        // The path must be in the message, for the reader to know which source was meant.
        EXPECT_THAT(error, testing::HasSubstr(from.string()));
    }
}
