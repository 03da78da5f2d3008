/*
 * Walks the menu from the car page to the first race of a championship by key presses, as one
 * continuous path. The fixture stores the championship mode before it loads the menu scene, and
 * the test then checks the page number after the steps that change it. The locked entry is tried
 * first, so that the later start also shows that a refusal leaves the choice usable.
 */
#include <gtest/gtest.h>
#include "content/GameScenes.hpp"
#include "data/PrefKeys.hpp"
#include "data/championshipInventory.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/championshipM.hpp"
#include "support/EngineFixture.hpp"

namespace {
/// The game's menu scene with the installed championships, driven by keys as a player would.
class ChampionshipPageTest : public EngineFixture {
protected:
    ChampionshipPageTest() {
        Prefs::openInMemory();
        Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeChampionship);
        registerGameScenes(engine.scenes());
        engine.scenes().loadNow(engine.scenes().indexOf(GameScenes::MainMenu));
        frames(2);
    }
    // The manager is reached through a static instance that would outlive the fixture, so it is
    // reset for the next test.
    ~ChampionshipPageTest() override { championshipM::instance.reset(); }
    void press(KeyCode key) {
        input.tap(key);
        frames(2);
    }
    Menu_Manager* menu() { return scene().find("Canvas_MainMenu")->get<Menu_Manager>(); }
    championshipM& manager() { return *championshipM::instance; }
};
} // namespace

TEST_F(ChampionshipPageTest, FromTheCarsThroughTheChoiceAndAKeyToTheFirstTrack) {
    menu()->GoToOtherPageWithHisNumber(2); // the cars, Next focused
    frames(2);
    press(KeyCode::Return);
    ASSERT_EQ(menu()->CurrentPage, 11) << "a championship's cars lead to the championships";
    press(KeyCode::RightArrow); // the second championship, locked on a first launch
    press(KeyCode::Return);
    EXPECT_EQ(scene().find("Grp_YesNo_Start"), nullptr) << "refused";
    // The refusal must leave the selection on the first championship, not just withhold the
    // dialog.
    EXPECT_EQ(manager().currentSelectedChampionship, 0);
    press(KeyCode::LeftArrow);
    press(KeyCode::Return);
    ASSERT_NE(scene().find("Grp_YesNo_Start"), nullptr);
    press(KeyCode::Return); // Start
    ASSERT_EQ(menu()->CurrentPage, 12);
    const _Championship& first = manager().champInventory->listOfChampionship.front();
    // For a championship of three tracks the text starts with "Track 1/3: ".
    EXPECT_EQ(scene().find("TrackName")->get<Text>()->text, "Track 1/" + std::to_string(first.TracksName.size()) + ": " +
                                                                first.TracksName.front());
    runSeconds(0.6);
    press(KeyCode::Space);
    EXPECT_EQ(menu()->CurrentPage, 10);
    // The track loads over a number of frames, so the engine runs until the scene's name changes,
    // and the test stops if that takes longer than the limit of 60.
    ASSERT_TRUE(engine.runUntil([&] { return scene().name() != GameScenes::MainMenu; }, 60));
    EXPECT_EQ(scene().name(), first.scenesName.front());
}
