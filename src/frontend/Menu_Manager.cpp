/*
 * Switches between canvas-group pages by toggling their objects, with CurrentPage as the record of
 * which one to hide next. The list must be filled before onStart looks for the active page and
 * before a page is requested by number. Accepted requests, by number or by reference, both end in
 * MoveToPosition.
 */
#include "frontend/Menu_Manager.hpp"
#include "data/PrefKeys.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"

void Menu_Manager::onStart() {
    whatplayer = Prefs::getInt(PrefKeys::HowManyPlayers, 1);
    if (whatplayer == 2 && floorgame) floorgame->setActive(false);
    // The first active page in list order becomes the current one; with none active CurrentPage
    // keeps its value.
    for (size_t i = 0; i < List_GroupCanvas.size(); ++i)
        if (List_GroupCanvas[i] && List_GroupCanvas[i]->gameObject().activeSelf()) {
            CurrentPage = static_cast<int>(i);
            break;
        }
}

void Menu_Manager::collectPages() {
    List_GroupCanvas.clear();
    for (Transform* child : gameObject().transform.children())
        if (CanvasGroup* page = child->gameObject().get<CanvasGroup>()) List_GroupCanvas.emplace_back(page);
}

void Menu_Manager::GoToOtherPage(CanvasGroup* newCanvas) {
    if (b_Coutine || !newCanvas) return;
    Ref<CanvasGroup> from;
    // Taken before CurrentPage changes below, or the new page would be the one hidden.
    if (CurrentPage >= 0 && CurrentPage < static_cast<int>(List_GroupCanvas.size())) from = List_GroupCanvas[CurrentPage];
    for (size_t i = 0; i < List_GroupCanvas.size(); ++i)
        if (List_GroupCanvas[i].get() == newCanvas) {
            CurrentPage = static_cast<int>(i);
            break;
        }
    startRoutine("MoveToPosition", MoveToPosition(from, newCanvas));
}

void Menu_Manager::GoToOtherPageWithHisNumber(int newCanvasNumber) {
    if (newCanvasNumber < 0 || newCanvasNumber >= static_cast<int>(List_GroupCanvas.size())) return;
    GoToOtherPage(List_GroupCanvas[newCanvasNumber].get());
}

Routine Menu_Manager::MoveToPosition(Ref<CanvasGroup> from, Ref<CanvasGroup> to) {
    b_Coutine = true;
    // Hiding comes first, so a request for the page already shown, where from and to are the same,
    // still ends with it visible.
    if (from) {
        from->interactable = false;
        from->blocksRaycasts = false;
        from->alpha = 0;
        from->gameObject().setActive(false);
    }
    if (to) {
        to->gameObject().setActive(true);
        to->blocksRaycasts = true;
        to->alpha = 1;
        to->interactable = true;
    }
    // Cleared before the wait, so a request made during that frame is accepted.
    b_Coutine = false;
    co_await nextFrame();
}
