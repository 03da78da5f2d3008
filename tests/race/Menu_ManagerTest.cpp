/*
 * Checks that Menu_Manager shows one page at a time and adapts to the stored player count. The
 * constructor builds four pages under a canvas with only page 2 active, then lets the manager
 * collect them. Each test switches pages and compares the result through shown, which reads the
 * pages' own state and not the manager's.
 */
#include <vector>
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "support/EngineFixture.hpp"

namespace {
class Menu_ManagerTest : public EngineFixture {
protected:
    Menu_ManagerTest() {
        Prefs::openInMemory();
        GameObject& canvas = scene().create("Canvas_MainMenu");
        for (int p = 0; p < 4; ++p) {
            GameObject& page = scene().create("Page", &canvas.transform);
            pages.push_back(page.add<CanvasGroup>());
            // Must come before collectPages, so that the manager finds a scene already showing
            // page 2 and not page 0.
            page.setActive(p == 2);
        }
        menu = canvas.add<Menu_Manager>();
        menu->collectPages();
    }
    // A page counts as shown only if it is active, opaque, interactable and blocks raycasts; a
    // half-hidden page reads as false.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (CanvasGroup* p : pages)
            out.push_back(p->gameObject().activeSelf() && p->alpha == 1 && p->interactable && p->blocksRaycasts);
        return out;
    }
    std::vector<CanvasGroup*> pages;
    Menu_Manager* menu = nullptr;
};
} // namespace

TEST_F(Menu_ManagerTest, OnePageAtATime) {
    frames(1);
    EXPECT_EQ(menu->CurrentPage, 2); // the page the scene shows

    menu->GoToOtherPageWithHisNumber(1);
    EXPECT_EQ(menu->CurrentPage, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(pages[2]->interactable);
    EXPECT_EQ(pages[2]->alpha, 0);

    menu->GoToOtherPage(pages[1]); // the page already shown stays shown
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));

    // An index beyond the four pages is ignored and does not hide the current one.
    menu->GoToOtherPageWithHisNumber(9); // no such page
    EXPECT_EQ(menu->CurrentPage, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));

    menu->GoToOtherPageWithHisNumber(3);
    frames(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(Menu_ManagerTest, TwoPlayersHideTheFloor) {
    // Stored before the first frame, after which whatplayer must already hold it.
    Prefs::setInt(PrefKeys::HowManyPlayers, 2);
    GameObject& floor = scene().create("Floor");
    menu->floorgame = &floor;
    frames(1);
    EXPECT_EQ(menu->whatplayer, 2);
    EXPECT_FALSE(floor.activeSelf());
}
