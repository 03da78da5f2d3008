/*
 * Stores the player count and game mode in the preferences and switches the car-selection panels
 * to match. The player count must be chosen before the mode, because only a mode choice updates
 * the panels, using the count remembered at that moment. The remaining handlers re-aim the back
 * button's downward move at the validate button of the path in use.
 */
#include "frontend/MainMenuManageChooses.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/TrackSelection.hpp"
#include "frontend/objRef_MainMenu.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Button.hpp"

namespace {
void show(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}

bool isMode(const std::string& m) {
    return m == PrefKeys::ModeArcade || m == PrefKeys::ModeTimeTrial || m == PrefKeys::ModeChampionship;
}
} // namespace

void MainMenuManageChooses::Choose_Solo_Or_Multi(const std::string& newMode) {
    b_ModeSoloMulti = newMode;
    if (newMode == "Solo")
        Prefs::setInt(PrefKeys::HowManyPlayers, 1);
    else if (newMode == "Multi")
        Prefs::setInt(PrefKeys::HowManyPlayers, 2);
}

void MainMenuManageChooses::Choose_GameMode(const std::string& newMode) {
    b_GameMode = newMode;
    // An unknown mode stays in b_GameMode but reaches neither the stored value nor the panels.
    if (!isMode(newMode)) return;
    Prefs::setString(PrefKeys::Which_GameMode, newMode);
    showPanelsFor(newMode);
}

// Looks both scene objects up afresh on each call. Time trial only hides panels and reads no
// layout switch, so it works with either object absent.
void MainMenuManageChooses::showPanelsFor(const std::string& mode) {
    const Scene& scene = gameObject().scene();
    GameObject* tsObject = scene.find("TrackSelection");
    GameObject* refObject = scene.find("ObjectsReference");
    TrackSelection* ts = tsObject ? tsObject->get<TrackSelection>() : nullptr;
    objRef_MainMenu* refs = refObject ? refObject->get<objRef_MainMenu>() : nullptr;

    if (mode == PrefKeys::ModeTimeTrial) {
        if (ts) {
            show(ts->J2, false);
            show(ts->J3, false);
            show(ts->J4, false);
        }
        if (refs) show(refs->carSelection_J4Plus, false);
        return;
    }
    // Arcade and Championship read the layout switches.
    if (!refs) {
        Log::line("VKZ Creator : the mode choice needs the scene object ObjectsReference with objRef_MainMenu");
        return;
    }
    const bool solo = b_ModeSoloMulti == "Solo";
    // A player count other than Solo or Multi leaves the panels as they are.
    if (!ts || (!solo && b_ModeSoloMulti != "Multi")) return;
    if (!refs->showMoreThan4Cars) {
        show(ts->J2, true);
        show(ts->J3, true);
        show(ts->J4, true);
        show(refs->carSelection_J4Plus, false);
        return;
    }
    // From here on showMoreThan4Cars is set: J3 and J4 are hidden for both player counts, J2 only
    // in solo.
    if (solo) show(ts->J2, false);
    show(ts->J3, false);
    show(ts->J4, false);
    // showOnlyP1andP2 is tested first, so it hides the panel in solo and multi alike.
    if (refs->showOnlyP1andP2) {
        show(refs->carSelection_J4Plus, false);
    } else if (!solo) {
        show(refs->carSelection_J4Plus, true);
        show(refs->J4Plus_J2_Camera3D, false);
    }
}

void MainMenuManageChooses::VKZ_PressButtonChampionship() {
    changeBtnNavigation.VKZ_NewButtonNavigation(btn_BackSelectMode.get(), btn_ValidateChampionship.get(), "Down");
}

// Coming back needs the same downward target as going in, so the press handler is reused.
void MainMenuManageChooses::VKZ_PressButtonBackFromChampionship() { VKZ_PressButtonChampionship(); }

void MainMenuManageChooses::VKZ_PressButtonArcadeTrial() {
    changeBtnNavigation.VKZ_NewButtonNavigation(btn_BackSelectMode.get(), btn_ValidateArcadeTrial.get(), "Down");
}

void MainMenuManageChooses::VKZ_PressButtonBackFromArcadeTrial() { VKZ_PressButtonArcadeTrial(); }
