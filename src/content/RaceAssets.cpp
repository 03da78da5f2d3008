#include "content/RaceAssets.hpp"
#include "content/CarTemplates.hpp"
#include "data/InventoryCar.hpp"

const RaceAssets& RaceAssets::get() {
    static const RaceAssets assets = [] {
        RaceAssets a;
        a.inventory = CarTemplates::loadInventory();
        a.difficulties = DifficultyManager::loadTable(std::filesystem::path(TOYRACER_ASSETS_DIR) / "difficulties.json");
        return a;
    }();
    return assets;
}
