/*
 * Brings the championship inventory from disk into scenes. installed reads it into a shared
 * constant object, addManager hands that object to a manager component in a given scene, and
 * withManager wraps a scene recipe so that the same happens once it has run. Scenes set up from
 * one inventory share it instead of holding copies.
 */
#include "content/ChampionshipSetup.hpp"
#include <string>
#include "content/ChampionshipFile.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "race/championshipM.hpp"

std::shared_ptr<const championshipInventory> ChampionshipSetup::installed(const std::vector<TrackData>& tracks) {
    try {
        return std::make_shared<const championshipInventory>(ChampionshipFile::load(ChampionshipFile::defaultFile(), tracks));
    } catch (const AssetError& e) {
        Log::line(std::string("VKZ Creator : championships left out: ") + e.what());
        return std::make_shared<const championshipInventory>();
    }
}

championshipM& ChampionshipSetup::addManager(Scene& scene, std::shared_ptr<const championshipInventory> inventory) {
    GameObject& obj = scene.create("championshipManager");
    championshipM& manager = *obj.add<championshipM>();
    manager.champInventory = std::move(inventory);
    return manager;
}

SceneManager::Recipe ChampionshipSetup::withManager(SceneManager::Recipe recipe,
                                                    std::shared_ptr<const championshipInventory> inventory) {
    // Each run copies the captured pointer and does not move it, so the returned recipe can build
    // its scene repeatedly.
    return [recipe = std::move(recipe), inventory = std::move(inventory)](Scene& scene) {
        recipe(scene);
        addManager(scene, inventory);
    };
}
