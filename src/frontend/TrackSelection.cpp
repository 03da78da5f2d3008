/*
 * Sets up the car page on the way back from the track page. The stored mode picks the panels, the
 * player count then sets the second slot, and the car selection is initialised last, once both are
 * done. References that are not set are skipped.
 */
#include "frontend/TrackSelection.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/CarSelection.hpp"
#include "frontend/objRef_MainMenu.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
void show(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

// Looked up by name on each call; null when the object or its component is absent, which callers
// must check.
objRef_MainMenu* objectsReference(const Scene& scene) {
    GameObject* holder = scene.find("ObjectsReference");
    return holder ? holder->get<objRef_MainMenu>() : nullptr;
}
} // namespace

void TrackSelection::VKZ_ActivateMoreThan4Cars() {
    if (objRef_MainMenu* refs = objectsReference(gameObject().scene()))
        show(refs->carSelection_J4Plus, refs->showMoreThan4Cars && !refs->showOnlyP1andP2);
}

void TrackSelection::BackFromTrackSelection() {
    const std::string mode = Prefs::getString(PrefKeys::Which_GameMode);
    // A missing count reads as 0, which matches neither branch below, so the second slot's heading
    // and buttons stay as they are.
    const int players = Prefs::getInt(PrefKeys::HowManyPlayers, 0);
    objRef_MainMenu* refs = objectsReference(gameObject().scene());

    if (mode == PrefKeys::ModeArcade || mode == PrefKeys::ModeChampionship) {
        // Here the panels of players 3 and 4 give way to the shared layout; J2 shows only for two
        // players.
        if (refs && refs->showMoreThan4Cars) {
            if (players == 1) {
                show(J2, false);
            } else if (players == 2) {
                show(J2, true);
                show(refs->J4Plus_J2_Camera3D, false);
            }
            if (players == 1 || players == 2) {
                show(J3, false);
                show(J4, false);
            }
            VKZ_ActivateMoreThan4Cars();
        } else if (refs) {
            show(J2, true);
            show(J3, true);
            show(J4, true);
        }
    } else if (mode == PrefKeys::ModeTimeTrial) {
        show(J2, false);
        show(J3, false);
        show(J4, false);
        // Clears the layout an earlier arcade or championship visit may have left showing.
        if (refs) show(refs->carSelection_J4Plus, false);
    }

    if (players == 1) {
        show(button_Trial, true);
        if (TextPlayer2) TextPlayer2->text = "CPU";
        show(Buttons_Choose_Car, false);
    } else if (players == 2) {
        show(button_Trial, false);
        if (TextPlayer2) TextPlayer2->text = "P2";
        show(Buttons_Choose_Car, true);
        // Also needed when showMoreThan4Cars is off: the arcade branch leaves the layout alone
        // then, and this call hides it.
        VKZ_ActivateMoreThan4Cars();
    }
    if (carSelection) carSelection->initCarSelectionFromTrackSelection();
}
