/*
 * Builds the page that asks before the game is left: one button quits the engine, the other
 * returns to the hub. Both sit in one row, linked for left and right.
 */
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "content/menu/PageLinks.hpp"
#include "frontend/PageFocus.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Button.hpp"

GameObject& MenuPages::quit(MenuBuild& b) {
    GameObject& p = MenuStyle::page(b.scene, b.canvas, "Page_Quit");
    MenuStyle::panel(b.scene, p.transform, "Panel", {0.5f, 0.5f}, {0, 20}, {760, 260});
    MenuStyle::label(b.scene, p.transform, "Heading", "Quit Toyracer?", MenuStyle::HeadingSize, {0.5f, 0.5f}, {0, 90},
                     {700, 60});
    MenuStyle::label(b.scene, p.transform, "Kept", "Your records, unlocks and settings are kept.", MenuStyle::HintSize,
                     {0.5f, 0.5f}, {0, 44}, {700, 30});
    // Half the distance between the two centres. Placed at -half and +half they lie one button
    // width plus one gap apart, so exactly ButtonGap stays free between their edges.
    const float half = (MenuStyle::ButtonExtent.x + MenuStyle::ButtonGap) / 2;
    Button& yes = MenuStyle::button(b.scene, p.transform, "Btn_QuitYes", "Quit", {0.5f, 0.5f}, {-half, -30},
                                    [] { Engine::current().quit(); });
    Button& back = PageLinks::back(b, p, MenuPage::Hub, {0.5f, 0.5f}, {half, -30});
    MenuStyle::row({&yes, &back});
    p.add<PageFocus>()->first = &yes;
    return p;
}
