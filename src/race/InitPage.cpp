/*
 * Wipes the preferences if asked, then waits; WeAreOnTrack is written as 0 after any wipe, so the
 * value is stored before scene 1 loads.
 */
#include "race/InitPage.hpp"
#include "data/PrefKeys.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/system/Prefs.hpp"

void InitPage::onCreate() {
    if (ForceKeystoreInitialization) Prefs::deleteAll();
    startRoutine("F_WaitBeforeLaunchingGame", F_WaitBeforeLaunchingGame());
}

Routine InitPage::F_WaitBeforeLaunchingGame() {
    co_await seconds(WaitDuration);
    Prefs::setInt(PrefKeys::WeAreOnTrack, 0);
    Engine::current().scenes().load(1);
}
