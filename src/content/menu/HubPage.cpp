#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/PageFocus.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Button.hpp"

namespace {
void go(Ref<Menu_Manager> menu, MenuPage page) {
    if (menu) menu->GoToOtherPageWithHisNumber(static_cast<int>(page));
}
} // namespace

namespace {
/// A page with its heading and a Back button to `back`, focused first.
GameObject& simplePage(MenuBuild& b, const std::string& name, const std::string& title, MenuPage back) {
    GameObject& p = MenuStyle::page(b.scene, b.canvas, name);
    MenuStyle::heading(b.scene, p.transform, title);
    Ref<Menu_Manager> menu = b.menu;
    Button& backButton = MenuStyle::button(b.scene, p.transform, "Btn_Back", "Back", {0.5f, 0}, {0, 80},
                                           [menu, back] { if (menu) menu->GoToOtherPageWithHisNumber(static_cast<int>(back)); });
    p.add<PageFocus>()->first = &backButton;
    return p;
}
} // namespace

GameObject& MenuPages::hub(MenuBuild& b) {
    GameObject& p = MenuStyle::page(b.scene, b.canvas, "Page_Hub");
    MenuStyle::label(b.scene, p.transform, "Title", "Toyracer", MenuStyle::TitleSize, {0.5f, 1}, {0, -120}, {900, 90});
    Ref<Menu_Manager> menu = b.menu;
    Button& solo = MenuStyle::button(b.scene, p.transform, "Btn_Solo", "Solo", {0.5f, 0.5f}, {0, 40}, [menu] { go(menu, MenuPage::Mode); });
    Button& options = MenuStyle::button(b.scene, p.transform, "Btn_Options", "Options", {0.5f, 0.5f}, {0, -34},
                                        [menu] { go(menu, MenuPage::Options); });
    Button& quit = MenuStyle::button(b.scene, p.transform, "Btn_Quit", "Quit", {0.5f, 0.5f}, {0, -108},
                                     [menu] { go(menu, MenuPage::Quit); });
    MenuStyle::column({&solo, &options, &quit});
    p.add<PageFocus>()->first = &solo;
    return p;
}

GameObject& MenuPages::about(MenuBuild& b) { return simplePage(b, "Page_About", "About", MenuPage::Hub); }

GameObject& MenuPages::quit(MenuBuild& b) {
    GameObject& p = simplePage(b, "Page_Quit", "Quit Toyracer?", MenuPage::Hub);
    Button& yes = MenuStyle::button(b.scene, p.transform, "Btn_QuitYes", "Quit", {0.5f, 0.5f}, {0, 0},
                                    [] { Engine::current().quit(); });
    p.get<PageFocus>()->first = &yes;
    return p;
}
