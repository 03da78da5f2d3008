/*
 * Queues respawning cars per checkpoint, so that the first to ask moves at once and the next gets
 * its turn when that car is removed. The three car lists share one index, which is why entries are
 * only erased through removeAt. Destroyed cars are swept out whenever a car is added, removed or
 * asks for permission.
 */
#include "vehicle/respawnOrder.hpp"
#include <algorithm>
#include <charconv>
#include "platform/scene/GameObject.hpp"
#include "vehicle/CarController.hpp"

int respawnOrder::checkpointNumber(const GameObject& checkpoint) {
    const std::string& name = checkpoint.name;
    int n = -1;
    // The whole name has to be digits: "12" gives 12, while "12a", "-3" and an empty name give -1.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    return error == std::errc{} && end == name.data() + name.size() && n >= 0 ? n : -1;
}

int respawnOrder::indexOf(const CarController& car) const {
    for (std::size_t i = 0; i < listCars.size(); ++i)
        if (listCars[i].get() == &car) return static_cast<int>(i);
    return -1;
}

void respawnOrder::AddCar(CarController& car, int checkpoint) {
    dropGoneCars();
    // A car already listed keeps its first checkpoint and place.
    if (indexOf(car) >= 0) return;
    const bool inUse = std::find(listCheckpointsInUse.begin(), listCheckpointsInUse.end(), checkpoint) !=
                       listCheckpointsInUse.end();
    if (!inUse) listCheckpointsInUse.push_back(checkpoint);
    listCars.emplace_back(&car);
    listCheckpoints.push_back(checkpoint);
    listAllowToMove.push_back(!inUse);
}

bool respawnOrder::AllowToMove(const CarController& car) {
    dropGoneCars();
    const int i = indexOf(car);
    return i < 0 || listAllowToMove[i];
}

void respawnOrder::RemoveCar(const CarController& car) {
    if (const int i = indexOf(car); i >= 0) removeAt(static_cast<std::size_t>(i));
    dropGoneCars();
}

void respawnOrder::removeAt(std::size_t i) {
    const int checkpoint = listCheckpoints[i];
    const bool wasMoving = listAllowToMove[i];
    listCars.erase(listCars.begin() + static_cast<std::ptrdiff_t>(i));
    listCheckpoints.erase(listCheckpoints.begin() + static_cast<std::ptrdiff_t>(i));
    listAllowToMove.erase(listAllowToMove.begin() + static_cast<std::ptrdiff_t>(i));
    // The lists are in asking order, so the first match has waited longest. It gets the turn only
    // if the removed car held it: with A moving and B and C waiting, removing B changes nothing,
    // and removing A then releases C.
    auto next = std::find(listCheckpoints.begin(), listCheckpoints.end(), checkpoint);
    if (next != listCheckpoints.end()) {
        if (wasMoving) listAllowToMove[next - listCheckpoints.begin()] = true;
        return;
    }
    std::erase(listCheckpointsInUse, checkpoint);
}

void respawnOrder::dropGoneCars() {
    // Runs backwards because erasing shifts later entries. Gone cars further back are thus removed
    // first, and a turn is passed on to a car that still exists.
    for (std::size_t i = listCars.size(); i-- > 0;)
        if (!listCars[i]) removeAt(i);
}
