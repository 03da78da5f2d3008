#pragma once
#include <string>
#include <vector>
#include "platform/scene/SceneManager.hpp"

/// A playable party level: its scene name and the recipe that builds it. Car levels build
/// on PartyCarLevel; a level without cars only needs a recipe.
struct PartyLevel {
    std::string name;
    SceneManager::Recipe recipe;
};

namespace PartyLevels {
/// Every playable party level, in build-list order: "HexagonFloor", "BallZone",
/// "LuckyDoors", then "ObstacleCourse".
const std::vector<PartyLevel>& all();
/// The level of that name; nothing when there is none.
const PartyLevel* find(const std::string& name);
} // namespace PartyLevels

/// Adds every party level to the build list, named after it, in the order of all().
void registerPartyLevels(SceneManager& scenes);
