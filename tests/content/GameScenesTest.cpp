#include "content/GameScenes.hpp"
#include "platform/system/Prefs.hpp"
#include "data/PrefKeys.hpp"
#include "support/EngineFixture.hpp"

class GameScenesTest : public EngineFixture {
protected:
    GameScenesTest() {
        Prefs::openInMemory();
        registerGameScenes(engine.scenes());
    }
    const std::string& active() { return scene().name(); }
};

TEST_F(GameScenesTest, BuildListStartsWithTheFirstSceneAndTheMenuThenOneScenePerTrack) {
    ASSERT_EQ(engine.scenes().count(), 6);
    EXPECT_EQ(engine.scenes().nameAt(0), GameScenes::FirstScene);
    EXPECT_EQ(engine.scenes().nameAt(1), GameScenes::MainMenu);
    // Tracks in the order of their file names.
    EXPECT_EQ(engine.scenes().nameAt(2), "Crossover");
    EXPECT_EQ(engine.scenes().nameAt(3), "Pinewood");
    EXPECT_EQ(engine.scenes().nameAt(4), "Speedway");
    EXPECT_EQ(engine.scenes().nameAt(5), "Switchback");
}

TEST_F(GameScenesTest, FirstSceneWaitsThenReturnThroughTheMenuStartsTheFirstTrackWithDefaults) {
    engine.scenes().loadNow(0);
    runSeconds(1.9);
    EXPECT_EQ(active(), GameScenes::FirstScene);
    ASSERT_TRUE(engine.runUntil([&] { return active() != GameScenes::FirstScene; }, 30));
    EXPECT_EQ(active(), GameScenes::MainMenu);
    EXPECT_EQ(Prefs::getInt(PrefKeys::WeAreOnTrack, -1), 0);
    // Each page focuses its main action: Return alone goes hub → mode → cars → tracks → race.
    for (int page = 0; page < 4; ++page) {
        frames(2);
        input.tap(KeyCode::Return);
    }
    ASSERT_TRUE(engine.runUntil([&] { return active() != GameScenes::MainMenu; }, 10));
    EXPECT_EQ(active(), "Crossover");
    EXPECT_EQ(Prefs::getString(PrefKeys::Which_GameMode), "Arcade");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::DifficultyChoise), 1);
    frames(1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::WeAreOnTrack), 1);
}
