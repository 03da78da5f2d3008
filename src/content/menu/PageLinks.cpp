/*
 * Makes the links between menu pages: click handlers that ask the page manager for a page by
 * number, and back buttons built on them.
 */
#include "content/menu/PageLinks.hpp"
#include "content/menu/MenuStyle.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/PageBack.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Button.hpp"

namespace PageLinks {

std::function<void()> to(Ref<Menu_Manager> menu, MenuPage page) {
    // The Ref is tested at click time, so without a manager the click does nothing.
    return [menu, page] {
        if (menu) menu->GoToOtherPageWithHisNumber(static_cast<int>(page));
    };
}

Button& back(MenuBuild& b, GameObject& page, MenuPage target, Vec2 anchor, Vec2 position) {
    Button& button = MenuStyle::button(b.scene, page.transform, "Btn_Back", "Back", anchor, position, to(b.menu, target));
    page.add<PageBack>()->button = &button;
    return button;
}

} // namespace PageLinks
