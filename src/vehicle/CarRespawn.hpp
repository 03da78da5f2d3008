#pragma once
#include "platform/core/Math.hpp"
#include "platform/scene/Routine.hpp"

class CarController;
class GameObject;

/// The respawn sequence of a car: it vanishes in a cloud, glides onto the checkpoint nearest
/// its route target, waits for the spot to be clear and drops back onto its wheels.
class CarRespawn {
public:
    /// How far above the checkpoint the car is let go.
    static constexpr float kDropHeight = 0.5f;
    /// Half size of the box at the car that must be free of other cars before it is let go.
    static constexpr Vec3 kClearBox{0.1f, 0.5f, 0.5f};
    /// A car parked on the spot for longer than this no longer holds the respawn back.
    static constexpr float kClearPatience = 3;

    /// Freezes the body and takes the wheels, colliders, body and on-back box away.
    static void DeactivateCar(CarController& car);
    /// Gives all of it back.
    static void ActivateCar(CarController& car);
    /// The checkpoint (tag "Checkpoint") closest to the car's route target, or to the car
    /// without one; the first found wins a tie; none when the scene has no checkpoint.
    static GameObject* FindClosestCheckpoint(const CarController& car);
    /// Another car inside the clear box at the car, turned like the car.
    static bool OtherCarOnTheSpot(const CarController& car);
    /// The whole sequence onto a checkpoint's spot, turned as it faces; the car is
    /// respawning (`b_CarIsRespawning`) until it ends.
    static Routine RepawnInitialization(CarController& car, Vec3 spot, Quat facing, int checkpoint);
};
