#pragma once
#include <memory>
#include <vector>
#include "data/TrackData.hpp"
#include "data/championshipInventory.hpp"
#include "platform/scene/SceneManager.hpp"

class Scene;
class championshipM;

/// Where the championship manager comes from: every scene of the game holds the object
/// "championshipManager", so whichever scene starts a run makes the one manager that
/// lives on (later copies remove themselves).
namespace ChampionshipSetup {
/// The installed definitions over the installed tracks; a file that cannot be used is
/// logged and gives no championships.
std::shared_ptr<const championshipInventory> installed(const std::vector<TrackData>& tracks);
/// Adds the object "championshipManager" with its manager reading `inventory`.
championshipM& addManager(Scene& scene, std::shared_ptr<const championshipInventory> inventory);
/// `recipe` followed by the manager object.
SceneManager::Recipe withManager(SceneManager::Recipe recipe, std::shared_ptr<const championshipInventory> inventory);
} // namespace ChampionshipSetup
