/*
 * Checks what the menu scene sets up one frame after it is built: the visible page, the focused
 * widget, the board or difficulty objects for the stored mode, and the championship progress. The
 * fixture builds a small menu and wires the component by hand, and each test prepares preferences
 * or championship state before the frame that makes the component act.
 */
#include <algorithm>
#include <vector>
#include "data/PrefKeys.hpp"
#include "frontend/MainMenuInit.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "race/championshipM.hpp"
#include "support/EngineFixture.hpp"

namespace {
class MainMenuInitTest : public EngineFixture {
protected:
    /// A menu of two pages showing page 1, the hub's focus widget, and the hub's board and
    /// difficulty objects (one of each left empty).
    void build() {
        GameObject& canvas = UiBuilder::canvas(scene(), "Canvas_MainMenu");
        menu = canvas.add<Menu_Manager>();
        GameObject& hub = UiBuilder::page(canvas.transform, "Hub");
        GameObject& other = UiBuilder::page(canvas.transform, "Other");
        // With the hub off and the other page on, the menu starts on page 1. A switch to page 0 is
        // then a visible change, not the state it began in.
        hub.setActive(false);
        menu->collectPages();
        focus = &UiBuilder::button(hub.transform, "Btn_Solo", "Solo").gameObject();
        init = scene().create("MainMenuInit").add<MainMenuInit>();
        init->menuManager = menu;
        init->eventSystem = UiBuilder::eventSystem(scene()).get<EventSystem>();
        init->firstFocus = focus;
        init->leaderboard = &scene().create("leaderboard");
        init->difficulty_01 = &scene().create("difficulty_01");
        init->difficulty_03 = &scene().create("difficulty_03");
        // The order matches the page numbers of the menu, with the hub at 0.
        pages = {hub.get<CanvasGroup>(), other.get<CanvasGroup>()};
    }
    Menu_Manager* menu = nullptr;
    MainMenuInit* init = nullptr;
    GameObject* focus = nullptr;
    std::vector<CanvasGroup*> pages;
};
} // namespace

TEST_F(MainMenuInitTest, OneFrameAfterLoadingTheHubShowsWithItsFocus) {
    Prefs::openInMemory();
    auto log = Log::capture();
    build();
    EXPECT_FALSE(pages[0]->gameObject().activeSelf()); // not yet: it waits for the frame's end
    frames(1);
    EXPECT_TRUE(pages[0]->gameObject().activeSelf());
    EXPECT_FALSE(pages[1]->gameObject().activeSelf());
    EXPECT_EQ(menu->CurrentPage, 0);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), focus);
    // The count must be exactly one, so a start that ran twice would fail even though the page and
    // focus looked right.
    const auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Start On hub Menu"), 1);
}

TEST_F(MainMenuInitTest, TheStoredModeShowsTheBoardOrTheDifficulty) {
    for (const char* mode : {"TimeTrial", "Arcade", ""}) {
        Prefs::openInMemory();
        // The empty mode leaves the key unwritten, which covers a first start: the difficulty
        // objects show, as they do for Arcade.
        if (*mode) Prefs::setString(PrefKeys::Which_GameMode, mode);
        // Each pass adds its own Menu scene. Without emptying the list, number 0 would still be
        // the scene added in the first pass.
        engine.scenes().clearBuildList();
        engine.scenes().add("Menu", [this](Scene&) { build(); });
        // Loading runs build again, so init and the other fixture pointers refer to the new
        // scene's objects when the checks below read them.
        engine.scenes().loadNow(0);
        frames(1);
        const bool timeTrial = std::string(mode) == "TimeTrial";
        EXPECT_EQ(init->leaderboard->activeSelf(), timeTrial) << mode;
        EXPECT_EQ(init->difficulty_01->activeSelf(), !timeTrial) << mode;
        EXPECT_EQ(init->difficulty_03->activeSelf(), !timeTrial) << mode;
    }
}

TEST_F(MainMenuInitTest, BackAtTheMenuTheChampionshipStartsAgainFromItsFirstTrack) {
    Prefs::openInMemory();
    championshipM& m = *scene().create("championshipManager").add<championshipM>();
    // These values stand for a championship left midway. Track and scores must differ from their
    // reset values, or the checks after the frame would prove nothing.
    m.currentTrackInTheList = 2;
    m.listScore = {5, 7, 3, 1};
    m.currentSelectedChampionship = 1;
    build();
    frames(1);
    EXPECT_EQ(m.currentTrackInTheList, 0);
    EXPECT_TRUE(m.listScore.empty());
    EXPECT_EQ(m.currentSelectedChampionship, 1) << "the choice stays for the selection screen";
    // The instance is static and outlives the test, so it is cleared here to keep later tests from
    // finding this manager.
    championshipM::instance.reset();
}
