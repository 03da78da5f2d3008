/*
 * Assembles the main menu scene in one pass: camera, canvas with its page manager, event system,
 * the helper objects, and then one page per recipe. The helpers are created first because each
 * recipe receives them through the shared MenuBuild, so that its buttons can be wired to them.
 * Once the last page exists the manager collects the pages, and the first collected one is
 * switched on.
 */
#include "content/menu/MenuRecipe.hpp"
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "frontend/MainMenuInit.hpp"
#include "frontend/MainMenuManageChooses.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/TrackSelection.hpp"
#include "frontend/objRef_MainMenu.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/events/EventSystem.hpp"

namespace MenuRecipe {

void build(Scene& scene, const std::vector<TrackData>& tracks) {
    auto* cam = scene.create("Main Camera").add<Camera>();
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->clearColor = MenuStyle::Backdrop;

    GameObject& canvas = scene.create("Canvas_MainMenu");
    canvas.add<Canvas>()->referenceResolution = {1280, 720};
    RectTransform::of(canvas).stretch();
    Menu_Manager& menu = *canvas.add<Menu_Manager>();
    GameObject& events = UiBuilder::eventSystem(scene);

    auto* init = scene.create("MainMenuInit").add<MainMenuInit>();
    init->menuManager = &menu;
    init->eventSystem = events.get<EventSystem>();
    auto* chooses = scene.create("MainMenuManageChooses").add<MainMenuManageChooses>();

    auto* objectsReference = scene.create("ObjectsReference").add<objRef_MainMenu>();
    auto* trackSelection = scene.create("TrackSelection").add<TrackSelection>();
    MenuBuild b{scene, canvas.transform, &menu, tracks, objectsReference, trackSelection, chooses, init};
    using Recipe = GameObject& (*)(MenuBuild&);
    // The order here is the page number: links hand the manager a MenuPage cast to int, so an
    // entry has to sit at its enum value. Too many entries fail to compile, but a missing one
    // leaves a null pointer that the loop below would call.
    const Recipe pages[kMenuPageCount] = {MenuPages::hub,   MenuPages::mode,     MenuPages::cars, MenuPages::tracks,
                                          MenuPages::options, MenuPages::controls, MenuPages::howToPlay,
                                          MenuPages::graphics, MenuPages::quit,    MenuPages::unlock,
                                          MenuPages::loading,  MenuPages::championship, MenuPages::pressAnyKey,
                                          MenuPages::leaderboard};
    for (Recipe recipe : pages) recipe(b);
    menu.collectPages();
    // MenuStyle::page leaves its page inactive, so one has to be switched on here.
    if (!menu.List_GroupCanvas.empty()) menu.List_GroupCanvas.front()->gameObject().setActive(true);
}

} // namespace MenuRecipe
