/*
 * Checks the build list that registerGameScenes fills and the stored settings a race starts from.
 * The fixture registers the scenes once per test, and the tests then read the list by index, play
 * from the first scene through the menu into a race, or clear the list and register it again with
 * a track of their own. The preference store links the steps: menu and race write to it, and the
 * tests read the outcome there.
 */
#include "content/GameScenes.hpp"
#include "content/TrackFile.hpp"
#include "data/PrefKeys.hpp"
#include "party/flow/PartySceneList.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "support/EngineFixture.hpp"

class GameScenesTest : public EngineFixture {
protected:
    // The store lives in memory, so each test begins without stored settings and leaves none
    // behind.
    GameScenesTest() {
        Prefs::openInMemory();
        registerGameScenes(engine.scenes());
    }
    const std::string& active() { return scene().name(); }
    /// Where the party game's scenes begin: after the race game's.
    int partyStart() { return engine.scenes().indexOf(PartySceneList::names[PartySceneList::Intro]); }
};

TEST_F(GameScenesTest, BuildListStartsWithTheFirstSceneAndTheMenuThenOneScenePerTrack) {
    // The first scene, the menu and six tracks take indices 0 to 7, which puts the first party
    // scene at 8.
    ASSERT_EQ(partyStart(), 8);
    EXPECT_EQ(engine.scenes().nameAt(0), GameScenes::FirstScene);
    EXPECT_EQ(engine.scenes().nameAt(1), GameScenes::MainMenu);
    // Tracks in the order of their file names.
    EXPECT_EQ(engine.scenes().nameAt(2), "Crossover");
    EXPECT_EQ(engine.scenes().nameAt(3), "Dunes");
    EXPECT_EQ(engine.scenes().nameAt(4), "Harbour");
    EXPECT_EQ(engine.scenes().nameAt(5), "Pinewood");
    EXPECT_EQ(engine.scenes().nameAt(6), "Speedway");
    EXPECT_EQ(engine.scenes().nameAt(7), "Switchback");
}

TEST_F(GameScenesTest, FirstSceneWaitsThenReturnThroughTheMenuStartsTheFirstTrackWithDefaults) {
    engine.scenes().loadNow(0);
    // Just short of two seconds the first scene has to be still active; only then may the wait
    // below see it change.
    runSeconds(1.9);
    EXPECT_EQ(active(), GameScenes::FirstScene);
    ASSERT_TRUE(engine.runUntil([&] { return active() != GameScenes::FirstScene; }, 30));
    EXPECT_EQ(active(), GameScenes::MainMenu);
    // The fallback -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Prefs::getInt(PrefKeys::WeAreOnTrack, -1), 0);
    // Each page focuses its main action: Return alone goes hub → mode → cars → tracks → race.
    for (int page = 0; page < 4; ++page) {
        // The page opened by the last key gets two frames to take the focus before the next
        // Return.
        frames(2);
        input.tap(KeyCode::Return);
    }
    ASSERT_TRUE(engine.runUntil([&] { return active() != GameScenes::MainMenu; }, 10));
    EXPECT_EQ(active(), "Pinewood"); // the first track of the menu's table, open from the start
    EXPECT_EQ(Prefs::getString(PrefKeys::Which_GameMode), "Arcade");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::DifficultyChoise), 0); // Easy, as the track page shows it
    // The value was 0 in the menu and is read as 1 after the track has run a frame.
    frames(1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::WeAreOnTrack), 1);
}

TEST_F(GameScenesTest, ARaceTrackFromTheCommandLineReplacesItsNamesakeOrComesLast) {
    TrackData own = TrackFile::load(TrackFile::files().front());
    own.laps = 7;
    // The fixture has already registered everything, so the list is emptied before it is filled
    // again.
    engine.scenes().clearBuildList();
    // The 9 comes back below as the number of cars on this track. The track replaces the one of
    // the same name at index 2, so the count stays 8.
    registerGameScenes(engine.scenes(), own, {0, 9});
    ASSERT_EQ(partyStart(), 8);
    EXPECT_EQ(engine.scenes().nameAt(2), own.name);
    engine.scenes().loadNow(2);
    EXPECT_EQ(scene().find("StartLine_lapCounter")->get<LapCounter>()->lapNumber, 7); // the file named, not the installed one
    EXPECT_EQ(scene().find("Game_Manager")->get<Game_Manager>()->howManyCarsInRace, 9) << "raced as asked";
    engine.scenes().loadNow(3);
    EXPECT_EQ(scene().find("Game_Manager")->get<Game_Manager>()->howManyCarsInRace, 4) << "the other tracks as ever";

    // With a name that no installed track has, the track is added after the others at index 8 and
    // the party scenes move up to 9.
    own.name = "My Track";
    engine.scenes().clearBuildList();
    registerGameScenes(engine.scenes(), own);
    ASSERT_EQ(partyStart(), 9);
    EXPECT_EQ(engine.scenes().nameAt(8), "My Track");
    engine.scenes().loadNow(8);
    EXPECT_EQ(scene().find("StartLine_lapCounter")->get<LapCounter>()->lapNumber, 7);
}

TEST_F(GameScenesTest, RaceDefaultsFillOnlyWhatTheStoreLacksOrTheRaceCannotUse) {
    struct Case {
        const char* mode; ///< nullptr: not stored
        int players, difficulty; ///< -1: not stored
        const char* modeAfter;
        int playersAfter, difficultyAfter;
    };
    // The first row stores nothing and gets all the defaults, the middle two are usable and stay
    // as they are, and the last has an unusable value in each field, so all three are replaced.
    const Case cases[] = {
        {nullptr, -1, -1, "Arcade", 1, 1},
        {"TimeTrial", 1, 2, "TimeTrial", 1, 2},
        {"Championship", 2, 0, "Championship", 2, 0},
        {"OnlineMultiPlayer", 3, 7, "Arcade", 1, 1},
    };
    for (const Case& c : cases) {
        // Emptied for each row, or a value from the row before would pass for a stored one.
        Prefs::deleteAll();
        if (c.mode) Prefs::setString(PrefKeys::Which_GameMode, c.mode);
        if (c.players >= 0) Prefs::setInt(PrefKeys::HowManyPlayers, c.players);
        if (c.difficulty >= 0) Prefs::setInt(PrefKeys::DifficultyChoise, c.difficulty);
        GameScenes::storeRaceDefaults();
        EXPECT_EQ(Prefs::getString(PrefKeys::Which_GameMode), c.modeAfter);
        EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), c.playersAfter);
        EXPECT_EQ(Prefs::getInt(PrefKeys::DifficultyChoise), c.difficultyAfter);
    }
}
