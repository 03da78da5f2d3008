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

GameObject& MenuPages::options(MenuBuild& b) { return simplePage(b, "Page_Options", "Options", MenuPage::Hub); }

GameObject& MenuPages::graphics(MenuBuild& b) { return simplePage(b, "Page_Graphics", "Graphics", MenuPage::Options); }
