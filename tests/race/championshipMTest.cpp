/*
 * Checks how the championship manager keeps its unlock state, opens tracks, loads scenes and ranks
 * cars. The definitions in the inventory supply the starting state, and a text in the preferences
 * overrides it piece by piece. Most tests add a manager to a scene and run a frame, in which it
 * loads or resets that state; the parsing cases call the load directly. The manager is a single
 * shared instance that must stay the same object across scene loads. The ranking needs no manager
 * and is tested alone.
 */
#include "race/championshipM.hpp"
#include "ChampionshipFixture.hpp"
#include "data/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include <algorithm>

namespace {
using State = std::vector<bool>;
} // namespace

TEST_F(ChampionshipFixture, FirstLaunchStoresTheStateOfTheDefinitions) {
    // The capture starts before the manager is added, so that its start-up message is caught.
    const auto log = Log::capture();
    championshipM& m = addManager(scene(), inventory({{"A"}, {"B"}, {"C"}}, {true, false, false}));
    frames(1);
    EXPECT_EQ(m.listChampionshipState, (State{true, false, false}));
    // One word per championship in index order, with a comma after the last one too.
    EXPECT_EQ(Prefs::getString(PrefKeys::chamionnshipState), "True,False,False,");
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "List of unlock championship doesn't exist"), lines.end());
}

TEST_F(ChampionshipFixture, StoredStateOfAnotherLengthOrWithStrayPiecesFitsTheDefinitions) {
    // The definitions open championships 0 and 2 from the start.
    const auto inv = inventory({{"A"}, {"B"}, {"C"}}, {true, false, true});
    struct Case {
        const char* stored;
        State expected;
    };
    // Piece i decides championship i only if it is exactly "True" or "False"; otherwise definition
    // i holds. In "False,maybe,False" the "maybe" falls back to definition 1, false, while the
    // last piece still lands on championship 2 and closes it.
    const Case cases[] = {
        {"False,True,False,", {false, true, false}},
        {"False,", {false, false, true}},                  // shorter: the rest from the definitions
        {"", {true, false, true}},
        {"True,True,False,True,False,", {true, true, false}}, // longer: the extra pieces ignored
        {"False,maybe,False", {false, false, false}},       // a stray piece keeps its place
        {",,", {true, false, true}},
        {"true,FALSE,True,", {true, false, true}},          // spelled otherwise: not a stored value
    };
    for (const Case& c : cases) {
        Prefs::setString(PrefKeys::chamionnshipState, c.stored);
        // A fresh manager outside a scene for each case, so that no state carries over from the
        // one before.
        championshipM m;
        m.champInventory = inv;
        m.VKZ_Load_ChampionshipData();
        EXPECT_EQ(m.listChampionshipState, c.expected) << '"' << c.stored << '"';
        EXPECT_EQ(Prefs::getString(PrefKeys::chamionnshipState), c.stored) << "loading rewrites nothing";
    }
}

TEST_F(ChampionshipFixture, InitSaveStartsFromTheDefinitionsAgain) {
    Prefs::setString(PrefKeys::chamionnshipState, "True,True,True,");
    championshipM& m = addManager(scene(), inventory({{"A"}, {"B"}, {"C"}}, {true, false, false}));
    // Must be set before the first frame, in which the stored "True,True,True," gives way to the
    // definitions.
    m.b_InitSave = true;
    frames(1);
    EXPECT_EQ(Prefs::getString(PrefKeys::chamionnshipState), "True,False,False,");
}

TEST_F(ChampionshipFixture, UnlockingOpensTheChampionshipsTracksOnlyWhenTheDefinitionsSaySo) {
    auto inv = inventory({{"A"}, {"B", "C"}}, {true, false});
    championshipM& m = addManager(scene(), inv);
    frames(1);
    m.VKZ_UnlockTrackInArcadeAndTimeTrialMode(1);
    m.VKZ_UnlockTrackInArcadeAndTimeTrialMode(7); // no such championship
    EXPECT_EQ(Prefs::getString(PrefKeys::trackLock("B")), "Unlocked");
    EXPECT_EQ(Prefs::getString(PrefKeys::trackLock("C")), "Unlocked");
    EXPECT_FALSE(Prefs::hasKey(PrefKeys::trackLock("A")));
    // Changed through the inventory the manager was given; the next call must respect it and leave
    // track A without a key.
    inv->UnlockTrackInArcadeAndTimeTrial = false;
    m.VKZ_UnlockTrackInArcadeAndTimeTrialMode(0);
    EXPECT_FALSE(Prefs::hasKey(PrefKeys::trackLock("A")));
}

TEST_F(ChampionshipFixture, OneManagerSurvivesSceneLoadsAndLoadsItsTracks) {
    const auto inv = inventory({{"A"}, {"Two", "Three"}}, {true, true});
    for (const char* name : {"Menu", "Two", "Three"})
        engine.scenes().add(name, [this, inv](Scene& s) {
            s.create("Wall").tag = "Wall";
            addManager(s, inv);
        });
    // Index 0 is "Menu", the first scene added.
    engine.scenes().loadNow(0);
    championshipM* first = championshipM::instance.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(scene().find("Wall")->layer, first->wallLayer);
    frames(1);
    first->currentSelectedChampionship = 1;
    // Points left from an earlier championship, which starting a new one must clear.
    first->listScore = {3, 4};
    first->VKZ_Init_Championship();
    EXPECT_TRUE(first->listScore.empty());
    frames(2);
    EXPECT_EQ(scene().name(), "Menu") << "the load waits in the background";
    ASSERT_TRUE(engine.runUntil([&] { return scene().name() == "Two"; }, 60));
    // The new scene brought a manager of its own; this frame lets that one remove itself before
    // the count.
    frames(1);
    EXPECT_EQ(championshipM::instance.get(), first);
    EXPECT_EQ(scene().find("championshipManager")->get<championshipM>(), first);
    // A slot in the object list can be empty, so the pointer is tested before the name.
    const auto managers = std::count_if(scene().objects().begin(), scene().objects().end(),
                                        [](const auto& o) { return o && o->name == "championshipManager"; });
    EXPECT_EQ(managers, 1) << "the new scene's copy removed itself";

    // Track 1 of championship 1 is "Three". Loading it must keep the same manager once more.
    first->currentTrackInTheList = 1;
    first->VKZ_LoadASceneWhenPlayIsPressed_MainMenu();
    ASSERT_TRUE(engine.runUntil([&] { return scene().name() == "Three"; }, 60));
    EXPECT_EQ(championshipM::instance.get(), first);
}

TEST(championshipMStandings, MostPointsFirstAndTheHigherCarIndexFirstOnATie) {
    // Three races of four cars: 1 2 3 4, then 4 1 2 3, then 2 4 1 3 (slot 0 is player 1).
    const std::vector<int> score = {4 + 1 + 3, 3 + 4 + 1, 2 + 3 + 4, 1 + 2 + 2};
    // Place 1 gives 4 points and place 4 gives 1, so the cars total 8, 8, 9 and 5. Cars 0 and 1
    // tie and car 1 goes first, so player 1 in slot 0 loses a tie.
    const auto order = championshipM::standings(score, 4);
    ASSERT_EQ(order.size(), 4u);
    const int cars[] = {2, 1, 0, 3}, totals[] = {9, 8, 8, 5};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(order[k].car, cars[k]) << k;
        EXPECT_EQ(order[k].total, totals[k]) << k;
    }
    // With nothing but ties the order is the car index reversed: 2, 1, 0.
    const auto allEqual = championshipM::standings({5, 5, 5}, 3);
    EXPECT_EQ(allEqual[0].car, 2);
    EXPECT_EQ(allEqual[2].car, 0);
}
