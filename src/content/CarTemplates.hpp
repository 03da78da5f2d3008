#pragma once
#include <filesystem>
#include <memory>
#include <vector>
#include "data/CarTuning.hpp"
#include "platform/scene/Template.hpp"

class InventoryCar;

/// The car templates of the game: reads the car table and builds, per car, the
/// recipe of its whole object tree (body on springs, wheels, colliders, sounds, the
/// route tracker and a disabled bot driver).
class CarTemplates {
public:
    /// Layer of every car collider; the drive model's rays skip it.
    static constexpr int kCarLayer = 8;

    /// assets/cars.json of the installed assets.
    static std::filesystem::path defaultFile();
    /// The car inventory: one item per grid slot with its car templates. Throws
    /// AssetError naming the file and the field when the table is malformed.
    static std::shared_ptr<InventoryCar> loadInventory(const std::filesystem::path& file = defaultFile());
    /// The specs of a car table, per slot.
    static std::vector<std::vector<CarTuning>> loadSpecs(const std::filesystem::path& file);
    /// The recipe of one car.
    static Template makeTemplate(const CarTuning& tuning);
};
