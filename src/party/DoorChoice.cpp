#include "party/DoorChoice.hpp"
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "party/luckylevel_manager.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "vehicle/CarController.hpp"

void DoorChoice::findCars() {
    const std::vector<CarController*> cars = gameObject().scene().findAll<CarController>();
    if (cars.size() == drivers_.size()) return;
    drivers_.clear();
    for (CarController* car : cars) {
        Driver d;
        d.car = car;
        d.target = gameObject().scene().find(CarPathFollow::targetName(car->playerNumber));
        if (CarAI* ai = car->carAI.get()) {
            ai->carWaitBeforeBackwardDuration = waitBeforeBackward;
            ai->carBackwardDuration = backwardDuration;
        }
        drivers_.push_back(d);
    }
}

void DoorChoice::onLateFrame() {
    if (!level) return;
    findCars();
    for (Driver& d : drivers_) steer(d);
}

void DoorChoice::steer(Driver& d) {
    CarController* car = d.car.get();
    GameObject* target = d.target.get();
    if (!car || !target) return;
    const Vec3 at = car->transform().position();
    // The first row still ahead; a row counts as passed half a unit behind its doors.
    const auto& rows = level->rows;
    int row = std::max(d.row, 0);
    auto doorOf = [&](int k, int i) -> Collider* { return rows[k].colliders[i].get(); };
    while (row < luckylevel_manager::kRows) {
        if (rows[row].colliders.empty() || !doorOf(row, 0)) {
            ++row;
            continue;
        }
        const Transform& door0 = doorOf(row, 0)->transform();
        if (Math::dot(at - door0.position(), door0.forward()) < 0.5f) break;
        ++row;
    }
    if (row >= luckylevel_manager::kRows) return;
    const luckylevel_manager::Row& r = rows[row];
    if (r.doorint < 0) return; // not drawn yet
    if (row != d.row || d.door < 0) {
        d.row = row;
        d.held = 0;
        const int doors = static_cast<int>(r.colliders.size());
        d.door = Random::value() < guessRate ? r.doorint : Random::range(0, doors);
    }
    Collider* aimed = doorOf(row, d.door);
    if (!aimed) return;
    const Transform& door = aimed->transform();
    // Once at the row, a car that is not through soon has met a solid door (it may have
    // backed away from it since): it turns to the door that broke. One still not through
    // long after is stuck behind the others or in a corner, and asks for a respawn.
    const float ahead = -Math::dot(at - door.position(), door.forward());
    if (d.held > 0 || ahead < doorReach) d.held += Time::frame();
    if (d.door != r.doorint && d.held >= blockedSeconds) {
        d.door = r.doorint;
        ++d.bounces;
    }
    if (d.held >= giveUpSeconds) {
        d.held = 0;
        car->RespawnTheCar();
    }
    const Transform& goal = doorOf(row, d.door)->transform();
    const Vec3 side = goal.right();
    Transform& t = target->transform;
    t.setPosition(t.position() + side * Math::dot(goal.position() - t.position(), side));
}
