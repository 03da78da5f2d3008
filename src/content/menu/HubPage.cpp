/*
 * Builds the menu's first page: a title, a column of six buttons and a hint line. The two
 * player-count buttons record the choice and then open the mode page, Party loads a scene of its
 * own, and the others go straight to another page. Solo takes the first focus, both for the page
 * and for the menu's start state.
 */
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "content/menu/PageLinks.hpp"
#include "frontend/MainMenuInit.hpp"
#include "frontend/MainMenuManageChooses.hpp"
#include "frontend/PageBack.hpp"
#include "frontend/PageFocus.hpp"
#include "party/flow/PartySceneList.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Button.hpp"

namespace {
/// A player-count button: stores the count, then opens the mode page.
std::function<void()> players(MenuBuild& b, const char* count) {
    // The handler runs long after this call, so it keeps copies of what it needs instead of the
    // reference to b. The count stays a bare pointer: pass a string literal or other text that
    // outlives the button.
    Ref<MainMenuManageChooses> chooses = b.chooses;
    std::function<void()> toMode = PageLinks::to(b.menu, MenuPage::Mode);
    return [chooses, count, toMode] {
        // The count is stored before the mode page opens. Without a chooses object the page still
        // opens.
        if (chooses) chooses->Choose_Solo_Or_Multi(count);
        toMode();
    };
}
} // namespace

GameObject& MenuPages::hub(MenuBuild& b) {
    GameObject& p = MenuStyle::page(b.scene, b.canvas, "Page_Hub");
    MenuStyle::label(b.scene, p.transform, "Title", "Toyracer", MenuStyle::TitleSize, {0.5f, 1}, {0, -110}, {900, 90});
    const Vec2 centre{0.5f, 0.5f};
    const float step = MenuStyle::ButtonExtent.y + MenuStyle::ButtonGap;
    // Row 0 is centred 140 above the page centre, and each row below it is one button height plus
    // one gap lower.
    auto at = [step](int row) { return Vec2{0, 140 - step * static_cast<float>(row)}; };
    Button& solo = MenuStyle::button(b.scene, p.transform, "Btn_Solo", "1 Player", centre, at(0), players(b, "Solo"));
    Button& multi = MenuStyle::button(b.scene, p.transform, "Btn_Multi", "2 Players", centre, at(1), players(b, "Multi"));
    Button& howTo = MenuStyle::button(b.scene, p.transform, "Btn_HowToPlay", "How to play", centre, at(2),
                                      PageLinks::to(b.menu, MenuPage::HowToPlay));
    Button& party = MenuStyle::button(b.scene, p.transform, "Btn_Party", "Party", centre, at(3),
                                      [] { PartySceneList::load(PartySceneList::Intro); });
    Button& options = MenuStyle::button(b.scene, p.transform, "Btn_Options", "Options", centre, at(4),
                                        PageLinks::to(b.menu, MenuPage::Options));
    Button& quit = MenuStyle::button(b.scene, p.transform, "Btn_Quit", "Quit", centre, at(5),
                                     PageLinks::to(b.menu, MenuPage::Quit));
    // Listed from top to bottom, in the same order as the at() rows; a new button needs a place in
    // both.
    MenuStyle::column({&solo, &multi, &howTo, &party, &options, &quit});
    // The escapes are the UTF-8 bytes of a middle dot. The space after them matters: a hex escape
    // takes in every hex digit that follows, such as the E of Escape.
    MenuStyle::label(b.scene, p.transform, "Hint",
                     "Arrow keys or stick to move  \xC2\xB7  Return or A to choose  \xC2\xB7  Escape or B to go back",
                     MenuStyle::HintSize, {0.5f, 0}, {0, MenuStyle::Margin + 20}, {1200, 30});
    p.add<PageFocus>()->first = &solo;
    // Leaving the hub is leaving the game: Escape asks first.
    p.add<PageBack>()->button = &quit;
    if (b.init) b.init->firstFocus = &solo.gameObject();
    return p;
}
