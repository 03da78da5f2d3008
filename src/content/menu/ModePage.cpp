#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/PageFocus.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Button.hpp"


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

GameObject& MenuPages::mode(MenuBuild& b) {
    GameObject& p = simplePage(b, "Page_Mode", "Game mode", MenuPage::Hub);
    Ref<Menu_Manager> menu = b.menu;
    Button& arcade = MenuStyle::button(b.scene, p.transform, "Btn_Arcade", "Arcade", {0.5f, 0.5f}, {0, 40}, [menu] {
        if (menu) menu->GoToOtherPageWithHisNumber(static_cast<int>(MenuPage::Cars));
    });
    p.get<PageFocus>()->first = &arcade;
    return p;
}
