#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/PageFocus.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/Prefs.hpp"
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

GameObject& MenuPages::tracks(MenuBuild& b) {
    GameObject& p = simplePage(b, "Page_Tracks", "Choose a track", MenuPage::Cars);
    const std::string first = b.tracks.empty() ? std::string() : b.tracks.front().name;
    Button& play = MenuStyle::button(b.scene, p.transform, "Btn_Play", "Play", {0.5f, 0.5f}, {0, 0}, [first] {
        if (first.empty()) return;
        if (!Prefs::hasKey(PrefKeys::Which_GameMode)) Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeArcade);
        if (!Prefs::hasKey(PrefKeys::HowManyPlayers)) Prefs::setInt(PrefKeys::HowManyPlayers, 1);
        if (!Prefs::hasKey(PrefKeys::DifficultyChoise)) Prefs::setInt(PrefKeys::DifficultyChoise, 1);
        Engine::current().scenes().load(first);
    });
    p.get<PageFocus>()->first = &play;
    return p;
}

GameObject& MenuPages::unlock(MenuBuild& b) { return simplePage(b, "Page_Unlock", "Unlock this track", MenuPage::Tracks); }

GameObject& MenuPages::loading(MenuBuild& b) { return simplePage(b, "Page_Loading", "Loading", MenuPage::Tracks); }
