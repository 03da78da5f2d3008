#pragma once
#include "platform/physics/Collision.hpp"

class CarController;

/// What the drive step shows without changing the motion: body roll, wheel pivots
/// on the ground, front wheel steering, wheel spin and engine pitch.
class CarVisualFeedback {
public:
    /// Rolls the body group into the turn.
    static void bodyRoll(CarController& car, float h);
    /// Wheel i's ray hit the ground at `hit`.
    static void placeWheel(CarController& car, int i, const RaycastHit& hit, float h);
    /// Wheel i's ray missed: the pivot drops back to its rest height.
    static void relaxWheel(CarController& car, int i, float h);
    /// Front wheels follow the steering (only with two wheels on the ground).
    static void frontWheelAngle(CarController& car, float h);
    /// Engine pitch toward its target; `grounded` is at least two wheels touching.
    static void enginePitch(CarController& car, bool grounded, float speed, float h);
    /// Wheel meshes spin with the forward speed `forward`.
    static void wheelSpin(CarController& car, float forward, float h);
};
