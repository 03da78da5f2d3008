/*
 * Loads the car inventory and the bot difficulty table into one function-local static and hands
 * out a const reference to it.
 */
#include "content/RaceAssets.hpp"
#include "content/CarTableFile.hpp"
#include "content/CarTemplates.hpp"
#include "data/InventoryCar.hpp"
#include "platform/core/AssetDir.hpp"

const RaceAssets& RaceAssets::get() {
    // Initialised once even when threads race here; if a load throws, nothing is kept and the next
    // call tries again.
    static const RaceAssets assets = [] {
        RaceAssets a;
        a.inventory = CarTemplates::inventory(CarTableFile::load());
        a.difficulties = DifficultyManager::loadTable(AssetDir::path() / "difficulties.json");
        return a;
    }();
    return assets;
}
