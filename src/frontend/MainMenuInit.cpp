/*
 * Puts the hub page up, focuses its first widget and sets its panels, once the end of the frame
 * has come. Leftover championship progress is wiped on the way.
 */
#include "frontend/MainMenuInit.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "race/championshipM.hpp"

void MainMenuInit::onCreate() { startRoutine("VKZ_Init", VKZ_Init()); }

Routine MainMenuInit::VKZ_Init() {
    co_await endOfFrame();
    // Back at the menu a championship is over: the next one starts from its first track.
    if (championshipM* m = championshipM::instance.get()) {
        // MenuTransition reads this index to pick the track it announces, so a leftover value
        // would name a later track.
        m->currentTrackInTheList = 0;
        m->listScore.clear();
    }
    Log::line("Start On hub Menu");
    if (menuManager) menuManager->GoToOtherPageWithHisNumber(0);
    // The page is requested first, so that the focus goes to a widget on the page being shown.
    if (eventSystem) eventSystem->setSelectedGameObject(firstFocus.get());

    const bool timeTrial = Prefs::getString(PrefKeys::Which_GameMode) == PrefKeys::ModeTimeTrial;
    // The board and the difficulty controls exclude each other: time trial shows the first, any
    // other stored mode the second.
    for (const Ref<GameObject>* board : {&leaderboard, &leaderboardShadow})
        if (*board) (*board)->setActive(timeTrial);
    for (const Ref<GameObject>* control : {&difficulty_01, &difficulty_02, &difficulty_03, &difficulty_04})
        if (*control) (*control)->setActive(!timeTrial);
}
