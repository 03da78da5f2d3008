/*
 * Drives the menu's track carousel, play button and difficulty button through the fixture's
 * objects, then checks labels, previews, pages and stored preferences. A test calls build with a
 * number of tracks first, and addPages after it when page changes matter, because addPages hands
 * the page manager to the selection object. Browsing moves table->CurrentScene and stores it, and
 * the lock flag and play label follow from the track reached. Preferences are the shared state:
 * values set before build are what the screen starts from.
 */
#include <gmock/gmock.h>
#include "frontend/Menu_Manager.hpp"
#include "frontend/TrackTableFixture.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace {
class UIButtonsTest : public TrackTableFixture {
protected:
    /// A page manager with the eleven pages of the menu, the track page shown.
    void addPages() {
        GameObject& canvas = scene().create("Canvas_MainMenu");
        for (int p = 0; p < 11; ++p) {
            // Pages are children of the canvas and are created in index order, since the tests
            // compare CurrentPage with the page constants. They must all exist before collectPages
            // is called.
            GameObject& page = scene().create("Page", &canvas.transform);
            page.add<CanvasGroup>();
            page.setActive(p == UIButtons::kTrackPage);
        }
        menu = canvas.add<Menu_Manager>();
        menu->collectPages();
        selection->menuManager = menu;
        frames(1);
    }
    Menu_Manager* menu = nullptr;
};
} // namespace

TEST_F(UIButtonsTest, BrowsingWrapsBothWaysAndStoresTheTrack) {
    Prefs::setInt(PrefKeys::LastTableLoaded, 2);
    build(3);
    // The start is track 2 of 0 to 2, so one step forward wraps to 0. The previews read previous,
    // current, next: 2, 0, 1.
    carousel->NextScene();
    EXPECT_EQ(previews(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(table->CurrentScene, 0);
    EXPECT_EQ(Prefs::getInt(PrefKeys::LastTableLoaded), 0);
    EXPECT_EQ(table->TextTableName->text, "Track 0");
    EXPECT_EQ(table->S_CurrentBackground->sprite, table->TableBackgroundSpriteList[0]);

    carousel->LastScene();
    EXPECT_EQ(previews(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(table->CurrentScene, 2);
    EXPECT_EQ(Prefs::getInt(PrefKeys::LastTableLoaded), 2);
    EXPECT_EQ(table->TextTableName->text, "Track 2");

    carousel->LastScene();
    EXPECT_EQ(previews(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Prefs::getInt(PrefKeys::LastTableLoaded), 1);
}

TEST_F(UIButtonsTest, WithOneTrackBrowsingStaysOnIt) {
    build(1);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    auto staysOnIt = [&] {
        EXPECT_EQ(table->CurrentScene, 0);
        EXPECT_EQ(previews(), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(Prefs::getInt(PrefKeys::LastTableLoaded, -1), 0);
    };
    carousel->NextScene();
    staysOnIt();
    carousel->LastScene();
    staysOnIt();
}

TEST_F(UIButtonsTest, TheLockFollowsTheOfferedTrackAndPlayOnALockedTrackOffersTheUnlockPage) {
    build(3);
    addPages();
    EXPECT_FALSE(lockShown());
    EXPECT_FALSE(selection->b_lock);
    EXPECT_EQ(selection->TextPlay->text, "Play");

    carousel->NextScene(); // T1 is locked
    EXPECT_TRUE(lockShown());
    EXPECT_TRUE(selection->b_lock);
    EXPECT_EQ(selection->TextPlay->text, "Unlock");

    // The scene is registered before the press, so staying in "Empty" can only come from the lock
    // and not from a missing scene.
    engine.scenes().add("T1", [](Scene&) {});
    selection->LoadASceneWhenPlayIsPressed_MainMenu();
    frames(12);
    EXPECT_EQ(scene().name(), "Empty") << "a locked track does not load";
    EXPECT_EQ(menu->CurrentPage, UIButtons::kUnlockPage);
    EXPECT_FALSE(Prefs::hasKey("T1_Lock"));

    carousel->NextScene(); // T2, opened meanwhile (a championship): the flag follows the store
    Prefs::setString("T2_Lock", "Unlocked");
    // Stepping away to T1 and back makes the carousel look up T2's lock again after the store has
    // changed.
    carousel->LastScene();
    carousel->NextScene();
    EXPECT_FALSE(lockShown());
    EXPECT_FALSE(selection->b_lock);
}

TEST_F(UIButtonsTest, TheRewardOpensTheTrackForGoodWithoutStartingTheRace) {
    build(3);
    addPages();
    carousel->NextScene();
    ASSERT_TRUE(selection->b_lock);
    selection->F_Reward();
    EXPECT_EQ(Prefs::getString("T1_Lock"), "Unlocked");
    EXPECT_FALSE(selection->b_lock);
    EXPECT_FALSE(lockShown());
    EXPECT_TRUE(table->UnlockOrLock[1]);
    EXPECT_EQ(menu->CurrentPage, UIButtons::kTrackPage);
    EXPECT_FALSE(selection->isRoutineRunning("AsynchronousLoad"));

    // T1 is unlocked by now but has no scene yet. Once the scene is added, the same press shows
    // the loading page at once, with no frame run in between.
    selection->LoadASceneWhenPlayIsPressed_MainMenu();
    EXPECT_EQ(menu->CurrentPage, UIButtons::kTrackPage) << "no scene T1 to load: the page stays";
    engine.scenes().add("T1", [](Scene&) {});
    selection->LoadASceneWhenPlayIsPressed_MainMenu();
    EXPECT_EQ(menu->CurrentPage, UIButtons::kLoadingPage);
}

TEST_F(UIButtonsTest, DifficultyCyclesEasyMediumExpertFromAnAbsentChoice) {
    build(1);
    EXPECT_EQ(selection->TextDifficulty->text, "Easy") << "no choice stored reads as Easy";
    // The first press stores 0 even though the label already reads Easy, so an absent choice
    // counts as the step before Easy. After 2 the cycle returns to 0.
    const std::pair<int, const char*> presses[] = {{0, "Easy"}, {1, "Medium"}, {2, "Expert"}, {0, "Easy"}, {1, "Medium"}};
    for (const auto& [value, name] : presses) {
        selection->chooseDifficulty();
        EXPECT_EQ(Prefs::getInt(PrefKeys::DifficultyChoise, -1), value);
        EXPECT_EQ(selection->TextDifficulty->text, name);
    }
}

TEST_F(UIButtonsTest, TheDifficultyLabelShowsTheStoredChoiceAndIgnoresOneOutsideTheTable) {
    for (const auto& [stored, shown] : std::vector<std::pair<int, std::string>>{{2, "Expert"}, {5, ""}, {-1, ""}}) {
        SCOPED_TRACE(stored);
        // Each pass builds the screen anew, so the old objects and thumbnails go first. The choice
        // is stored before build because the label is filled from it there.
        scene().clear();
        thumbnails.clear();
        Prefs::setInt(PrefKeys::DifficultyChoise, stored);
        build(1);
        EXPECT_EQ(selection->TextDifficulty->text, shown);
    }
}
