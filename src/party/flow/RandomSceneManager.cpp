/*
 * Draws a number, turns it into a car level and hands that to PartySceneList; a separate call
 * swaps the covers for the multiplayer button.
 */
#include "party/flow/RandomSceneManager.hpp"
#include <algorithm>
#include "party/flow/PartySceneList.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/GameObject.hpp"

int RandomSceneManager::sceneForDraw(int draw) {
    // Draw 3 gives 3 - 1 = 2 and so scene 3 + 2 = 5; the clamp keeps other draws within the car
    // levels.
    const int level = std::clamp(draw - kFirstDraw, 0, PartySceneList::CarLevelCount - 1);
    return PartySceneList::FirstCarLevel + level;
}

void RandomSceneManager::loadrandomscene() {
    PartySceneList::load(sceneForDraw(Random::range(kFirstDraw, kEndDraw)));
    Log::line("çalıştırandom");
}

void RandomSceneManager::multimodon() {
    if (Playmulti) Playmulti->setActive(true);
    if (kapaarcade) kapaarcade->setActive(false);
    if (kapachamp) kapachamp->setActive(false);
}
