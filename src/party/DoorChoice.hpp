#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarController;
class GameObject;
class luckylevel_manager;

/// How the drivers of the lucky level guess: before each row every car picks a door, the
/// breakable one with chance `guessRate`, otherwise any door at random (which may be the
/// right one too), and steers for it by moving its look-ahead target "P<n>_Target" sideways
/// (after the route trackers have placed it). A car still not through `blockedSeconds`
/// after reaching a solid door turns to the breakable door; one stuck at a row for
/// `giveUpSeconds` asks for a respawn. Rows cross the road square to their doors' forward axis, in
/// driving order.
class DoorChoice : public Component {
public:
    Ref<luckylevel_manager> level;
    float guessRate = 0.5f;      ///< [0, 1]
    float blockedSeconds = 0.6f;  ///< at a solid door this long, the car knows it is solid
    float doorReach = 1.0f;       ///< units in front of a row where a car has reached it
    float giveUpSeconds = 10;     ///< at a row this long, the car asks for a respawn
    /// The bots' stuck recovery here (CarAI): a door row is no place to wait 2 s before backing off.
    float waitBeforeBackward = 1.0f; ///< seconds
    float backwardDuration = 1.2f;   ///< seconds

    void onLateFrame() override;

    struct Driver {
        Ref<CarController> car;
        Ref<GameObject> target;
        int row = -1;      ///< next row (0-based) not yet passed
        int door = -1;     ///< the door aimed at in that row; -1 before the draw
        float held = 0;    ///< seconds since it reached the row
        int bounces = 0;   ///< solid doors it has turned away from
    };
    const std::vector<Driver>& drivers() const { return drivers_; }

private:
    void findCars();
    void steer(Driver& d);
    std::vector<Driver> drivers_;
};
