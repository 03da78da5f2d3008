#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarController;
class GameObject;

/// Respawn slots of a race (on "RespawnOrderList"): one car at a time moves onto a
/// checkpoint. A car that asks for a checkpoint already in use waits until the cars
/// before it are through.
class respawnOrder : public Component {
public:
    /// Parallel lists, one entry per car in a respawn, in the order they asked.
    std::vector<Ref<CarController>> listCars;
    std::vector<int> listCheckpoints;  ///< number of the checkpoint each car goes to
    std::vector<bool> listAllowToMove; ///< the car may move onto its checkpoint
    /// Checkpoint numbers that have a car on the way or waiting.
    std::vector<int> listCheckpointsInUse;

    /// A checkpoint's number: its object name read as an integer; -1 when it is not one.
    static int checkpointNumber(const GameObject& checkpoint);

    /// The car joins for a checkpoint; it may move at once unless the checkpoint is in use.
    void AddCar(CarController& car, int checkpoint);
    /// Whether the car may move now. A car that is not listed may.
    bool AllowToMove(const CarController& car);
    /// The car's respawn is complete: the first car waiting for the same checkpoint may move.
    void RemoveCar(const CarController& car);

private:
    int indexOf(const CarController& car) const;
    void removeAt(std::size_t i);
    /// Cars destroyed during their respawn give their place up.
    void dropGoneCars();
};
