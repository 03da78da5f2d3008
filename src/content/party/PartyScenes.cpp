/*
 * Pairs each party scene name with the recipe that builds it; the levels come last, after the
 * three screens, to keep the build-list order.
 */
#include "content/party/PartyScenes.hpp"
#include "content/party/PartyLevels.hpp"
#include "content/party/PartyRecipes.hpp"
#include "party/flow/PartySceneList.hpp"
#include "platform/scene/SceneManager.hpp"

void registerPartyScenes(SceneManager& scenes) {
    scenes.add(PartySceneList::names[PartySceneList::Intro], PartyRecipes::intro);
    scenes.add(PartySceneList::names[PartySceneList::Menu], PartyRecipes::menu);
    scenes.add(PartySceneList::names[PartySceneList::Lobby], PartyRecipes::lobby);
    registerPartyLevels(scenes);
}
