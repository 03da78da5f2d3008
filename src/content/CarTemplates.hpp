#pragma once
#include <memory>
#include "data/CarTable.hpp"
#include "platform/scene/Template.hpp"

class InventoryCar;

/// The car templates of the game: builds, per car of the table, the recipe of its whole
/// object tree (body on springs, wheels, colliders, sounds, the route tracker and a
/// disabled bot driver).
class CarTemplates {
public:
    /// Layer of every car collider; the drive model's rays skip it.
    static constexpr int kCarLayer = 8;

    /// The car inventory of a table: its race switches and, per slot, a template for each car.
    static std::shared_ptr<InventoryCar> inventory(const CarTable& table);
    /// The recipe of one car.
    static Template makeTemplate(const CarTuning& tuning);
};
