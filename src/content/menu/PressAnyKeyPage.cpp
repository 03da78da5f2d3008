/*
 * Lays out the page's widgets and hands them to a MenuTransition on the page object, which build
 * returns. The heading, picture and track name are created blank, so they show nothing until they
 * are filled through those pointers. The LoadingProgress must already exist, since the component
 * also keeps a pointer to it.
 */
#include "content/menu/PressAnyKeyPage.hpp"
#include "content/menu/MenuStyle.hpp"
#include "frontend/LoadingProgress.hpp"
#include "frontend/MenuTransition.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace PressAnyKeyPage {

MenuTransition& build(Scene& scene, Transform& canvas, Ref<Menu_Manager> menu, LoadingProgress& loading,
                      bool isMainMenu) {
    using namespace MenuStyle;
    GameObject& p = page(scene, canvas, "Page_PressAnyKey");
    // Over a race the page needs a ground of its own.
    if (!isMainMenu) RectTransform::of(panel(scene, p.transform, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject()).stretch();
    MenuTransition& transition = *p.add<MenuTransition>();
    transition.canvasMainMenu = menu;
    // Taken from the object that holds `loading`, not from this page, so the component gets the
    // loading page's group to work on.
    transition.canvasGroup = loading.gameObject().get<CanvasGroup>();
    transition.loadingProgress = &loading;
    transition.b_isMainMenu = isMainMenu;
    transition.txt_ChampionshipName = &heading(scene, p.transform, "");
    transition.img_Track = &framedPicture(scene, p.transform, "TrackPicture", {0, 90}, PagePicture);
    // Four fifths of the heading's size, which keeps the track name below the championship's name
    // in rank.
    transition.txt_TrackName =
        &label(scene, p.transform, "TrackName", "", HeadingSize * 0.8f, {0.5f, 0.5f}, {0, -76}, {1000, 44});
    Text& prompt = label(scene, p.transform, "Prompt", "Press any key", ButtonSize, {0.5f, 0.5f}, {0, -170}, {800, 44});
    prompt.color = Focus;
    label(scene, p.transform, "Hint", "Any key, button or click starts the race", HintSize, {0.5f, 0},
          {0, Margin + 20}, {1000, 30});
    return transition;
}

} // namespace PressAnyKeyPage
