/*
 * Stores a default for each race setting that has no stored value, so earlier choices survive,
 * then loads the track scene; with an empty trackScene it logs a line and stays where it is.
 */
#include "content/StandInMenu.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/system/Prefs.hpp"
#include "data/PrefKeys.hpp"

void StandInMenu::onStart() {
    if (!Prefs::hasKey(PrefKeys::Which_GameMode)) Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeArcade);
    if (!Prefs::hasKey(PrefKeys::HowManyPlayers)) Prefs::setInt(PrefKeys::HowManyPlayers, 1);
    if (!Prefs::hasKey(PrefKeys::DifficultyChoise)) Prefs::setInt(PrefKeys::DifficultyChoise, 1);
    if (trackScene.empty()) {
        Log::line("VKZ Creator : no track scene to start");
        return;
    }
    Engine::current().scenes().load(trackScene);
}
