/*
 * Checks the best-times page and the button that leads to it from the track page. The fixture
 * writes 30 records and the offered table before the menu scene loads, while the tests write the
 * game mode afterwards, before or even while the track page is shown. Focus is read from the event
 * system and the page number from the menu manager, so the tests see what a player with a keyboard
 * would reach.
 */
#include <gtest/gtest.h>
#include "content/GameScenes.hpp"
#include "content/menu/MenuPages.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/PlayerScoreCompare.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace {
/// The game's menu on its track page, Pinewood offered, with 30 records on Pinewood's board.
class LeaderboardPageTest : public EngineFixture {
protected:
    LeaderboardPageTest() {
        Prefs::openInMemory();
        registerGameScenes(engine.scenes());
        std::string board;
        // Written slowest first, so a page that kept the stored order would fail. Times are in
        // milliseconds: R1 gets 60000 + 1000 = 61000, shown as 01:01:000, and R30 gets 90000.
        for (int i = 30; i >= 1; --i) board += PlayerScoreCompare::of("R" + std::to_string(i), 60000 + i * 1000).text();
        Prefs::setString("Pinewood_Lead", board);
        Prefs::setInt(PrefKeys::LastTableLoaded, 0);
        engine.scenes().loadNow(engine.scenes().indexOf(GameScenes::MainMenu));
        frames(1);
    }
    void openTrackPage() {
        scene().find("Canvas_MainMenu")->get<Menu_Manager>()->GoToOtherPageWithHisNumber(static_cast<int>(MenuPage::Tracks));
        frames(2);
    }
    void press(KeyCode key) {
        input.tap(key);
        frames(2);
    }
    // Null when nothing has the focus, so a test that reads the name should check the pointer
    // first.
    GameObject* focused() { return scene().find("EventSystem")->get<EventSystem>()->currentSelectedGameObject(); }
    int page() { return scene().find("Canvas_MainMenu")->get<Menu_Manager>()->CurrentPage; }
};
} // namespace

TEST_F(LeaderboardPageTest, BestTimesTakeTheDifficultysPlaceInATimeTrial) {
    Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeArcade);
    openTrackPage();
    EXPECT_TRUE(scene().find("Btn_Difficulty"));
    EXPECT_FALSE(scene().find("Btn_BestTimes"));
    press(KeyCode::DownArrow);
    EXPECT_EQ(focused()->name, "Btn_Difficulty");

    Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeTimeTrial); // chosen after the menu started
    // The key moves the focus back up and its two frames give the page time to notice the new
    // mode; the checks below rely on both.
    press(KeyCode::UpArrow);
    EXPECT_FALSE(scene().find("Btn_Difficulty"));
    EXPECT_FALSE(scene().find("TextDifficulty"));
    press(KeyCode::DownArrow);
    ASSERT_TRUE(focused());
    EXPECT_EQ(focused()->name, "Btn_BestTimes");
    // The new button also has to be linked onward, or the keys could not get from it to Btn_Back.
    press(KeyCode::DownArrow);
    EXPECT_EQ(focused()->name, "Btn_Back");
}

TEST_F(LeaderboardPageTest, ListsTheOfferedTracksTimesFastestFirstScrollsAndGoesBack) {
    Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeTimeTrial);
    openTrackPage();
    press(KeyCode::DownArrow);
    press(KeyCode::Return);
    ASSERT_EQ(page(), static_cast<int>(MenuPage::Leaderboard));
    EXPECT_EQ(scene().find("LCD_Name")->get<Text>()->text, "Pinewood Park");
    const std::string& names = scene().find("Name")->get<Text>()->text;
    // rfind with position 0 can match only at the start of the text, so this is a test for a
    // prefix: R1 and R2 have to be the first two rows.
    EXPECT_EQ(names.rfind("<color=#FFFFFFFF>R1\n</color><color=#FFFFFFFF>R2\n", 0), 0u) << names;
    EXPECT_NE(scene().find("Score")->get<Text>()->text.find("01:01:000"), std::string::npos);

    RectTransform& rows = *scene().find("Rows")->get<RectTransform>();
    const float top = rows.anchoredPosition.y;
    press(KeyCode::DownArrow);
    // One key press moves the list by one row, which gives the row height that the limit below is
    // counted in.
    const float step = rows.anchoredPosition.y - top;
    EXPECT_GT(step, 20.0f) << "one row up";
    scene().find("Btn_ScrollDown")->get<Button>()->press();
    scene().find("Btn_ScrollDown")->get<Button>()->press();
    scene().find("Btn_ScrollDown")->get<Button>()->press();
    // With 30 records and 11 rows in view, 30 - 11 = 19 rows can scroll past. The key press and
    // three button presses would go further if the list did not stop there.
    EXPECT_NEAR(rows.anchoredPosition.y - top, step * (30 - 11), 0.01f) << "never past the last row";
    scene().find("Btn_ScrollUp")->get<Button>()->press();
    scene().find("Btn_ScrollUp")->get<Button>()->press();
    // Two presses are enough to bring back all 19 rows, and the list stops at its starting
    // position.
    EXPECT_NEAR(rows.anchoredPosition.y, top, 0.01f);

    press(KeyCode::Escape);
    EXPECT_EQ(page(), static_cast<int>(MenuPage::Tracks));
}
