/*
 * Checks the stored game mode every frame and, when it has changed, swaps the two buttons and
 * relinks up/down focus around the shown one.
 */
#include "frontend/BestTimesSwap.hpp"
#include "data/PrefKeys.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Button.hpp"

void BestTimesSwap::onFrame() {
    if (!bestTimes || !difficulty) return;
    const bool timeTrial = Prefs::getString(PrefKeys::Which_GameMode) == PrefKeys::ModeTimeTrial;
    // Both buttons must agree with the mode before the rest is skipped, so a page that starts with
    // both shown is still put right.
    if (bestTimes->gameObject().activeSelf() == timeTrial && difficulty->gameObject().activeSelf() != timeTrial) return;
    bestTimes->gameObject().setActive(timeTrial);
    difficulty->gameObject().setActive(!timeTrial);
    for (const Ref<GameObject>& obj : withDifficulty)
        if (obj) obj->setActive(!timeTrial);
    Button& shown = timeTrial ? *bestTimes : *difficulty;
    shown.navigation.mode = Navigation::Mode::Explicit;
    shown.navigation.selectOnUp = above.get();
    shown.navigation.selectOnDown = below.get();
    if (above) above->navigation.selectOnDown = &shown;
    if (below) below->navigation.selectOnUp = &shown;
}
