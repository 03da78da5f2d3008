#pragma once
#include <memory>
#include <vector>
#include "race/DifficultyManager.hpp"

class InventoryCar;

/// The data assets every race scene shares (car inventory, bot difficulty table), read
/// from assets/ once per process. A malformed file is an AssetError naming it.
class RaceAssets {
public:
    std::shared_ptr<const InventoryCar> inventory;
    std::vector<DifficultyManager::_difficulties> difficulties;

    /// Loads on first use; later calls return the same assets.
    static const RaceAssets& get();
};
