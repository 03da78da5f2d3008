/*
 * Checks how a championship definition becomes an inventory, measured against the installed
 * tracks. One test loads the default file and compares every championship with its tracks, the
 * other feeds the parser small JSON texts that it has to refuse. Both hand over the same track
 * list, because a championship refers to its tracks by name and those names are looked up in that
 * list.
 */
#include <gtest/gtest.h>
#include <string>
#include "content/ChampionshipFile.hpp"
#include "content/TrackFile.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/core/Texture.hpp"

namespace {
// The tracks are read on the first call and kept until the program ends, so both tests work on one
// copy and the reference stays valid.
const std::vector<TrackData>& installedTracks() {
    static const std::vector<TrackData> tracks = TrackFile::loadAll();
    return tracks;
}
} // namespace

TEST(ChampionshipFile, ShippedChampionshipsTakeNamesAndPicturesFromTheirTracks) {
    const championshipInventory inv = ChampionshipFile::load(ChampionshipFile::defaultFile(), installedTracks());
    ASSERT_EQ(inv.listOfChampionship.size(), 4u);
    EXPECT_TRUE(inv.UnlockTrackInArcadeAndTimeTrial);
    EXPECT_TRUE(inv.listOfChampionship[0].UnlockChampionship);
    EXPECT_FALSE(inv.listOfChampionship[1].UnlockChampionship);
    for (const _Championship& c : inv.listOfChampionship) {
        // An empty track list would let the size comparisons below pass with nothing compared, and
        // scenesName[0] is read after the loop, so this check ends the test at once.
        ASSERT_FALSE(c.scenesName.empty()) << c.championshipName;
        EXPECT_EQ(c.TracksName.size(), c.scenesName.size());
        EXPECT_EQ(c.AI_Difficulty.size(), c.scenesName.size());
        ASSERT_EQ(c.scenesSprite.size(), c.scenesName.size());
        for (const auto& picture : c.scenesSprite) {
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width(), ChampionshipFile::kPreviewWidth);
        }
        // Fatal as well, since the next line reads through both pointers.
        ASSERT_TRUE(c.championshipIconOn && c.championshipIconOff);
        EXPECT_NE(c.championshipIconOn->pixels(), c.championshipIconOff->pixels()) << "the locked icon is greyed";
    }
    const _Championship& first = inv.listOfChampionship[0];
    EXPECT_EQ(first.scenesName[0], "Pinewood");
    EXPECT_EQ(first.TracksName[0], "Pinewood Park");
    // Every installed track is driven in some championship, so each can be opened by one.
    for (const TrackData& t : installedTracks()) {
        // One match is enough: a track may be driven in several championships, and the flag keeps
        // the first hit.
        bool driven = false;
        for (const _Championship& c : inv.listOfChampionship)
            for (const std::string& s : c.scenesName) driven |= s == t.name;
        EXPECT_TRUE(driven) << t.name;
    }
}

TEST(ChampionshipFile, MalformedDefinitionsAreRefusedNamingTheField) {
    struct Case {
        const char* text;
        // A part of the expected message, so a bare path accepts whatever reason follows it.
        const char* where;
    };
    // Indices in the paths count from 0: for the size [0.5, 0] the first number passes and the
    // second is reported as size[1]. The last text also has an empty championship list, yet the
    // message has to name the flag.
    const Case cases[] = {
        {R"({"championships": []})", "championships: needs at least one championship"},
        {R"({"cups": []})", "championships"},
        {R"({"championships": [{"name": "A", "tracks": []}]})", "championships[0].tracks: needs at least one track"},
        {R"({"championships": [{"name": "A", "tracks": [{"track": "Nowhere", "difficulty": 0}]}]})",
         "championships[0].tracks[0].track: no installed track is named \"Nowhere\""},
        {R"({"championships": [{"name": "A", "tracks": [{"track": "Pinewood", "difficulty": 3}]}]})",
         "championships[0].tracks[0].difficulty: must be 0, 1 or 2"},
        {R"({"championships": [{"name": "A", "tracks": [{"track": "Pinewood"}]}]})", "championships[0].tracks[0].difficulty"},
        {R"({"championships": [{"name": "", "tracks": [{"track": "Pinewood", "difficulty": 0}]}]})",
         "championships[0].name: must not be empty"},
        {R"({"championships": [{"name": "A", "unlocked": "yes", "tracks": [{"track": "Pinewood", "difficulty": 0}]}]})",
         "championships[0].unlocked"},
        {R"({"championships": [{"name": "A", "icon": {"size": [0.5, 0]}, "tracks": [{"track": "Pinewood", "difficulty": 0}]}]})",
         "championships[0].icon.size[1]: must be above 0"},
        {R"({"championships": [{"name": "A", "icon": {"color": "red"}, "tracks": [{"track": "Pinewood", "difficulty": 0}]}]})",
         "championships[0].icon.color"},
        {R"({"unlockTracksInArcadeAndTimeTrial": 1, "championships": []})", "unlockTracksInArcadeAndTimeTrial"},
    };
    for (const Case& c : cases) {
        // ADD_FAILURE lets the loop go on to the remaining texts, while an exception of another
        // type is not caught here and fails the test.
        try {
            ChampionshipFile::parse(c.text, "cups.json", installedTracks());
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("cups.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.where), std::string::npos) << message;
        }
    }
}
