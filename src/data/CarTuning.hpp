#pragma once
#include <string>
#include "platform/animation/AnimationCurve.hpp"
#include "platform/core/Math.hpp"

/// Everything that makes one car template: its looks and its tuning. Read from
/// assets/cars.json; lengths in world units, masses in kg, rates per second. The
/// defaults here are the tuned car: springs about 2 Hz, nearly critically damped.
struct CarTuning {
    std::string name;

    // --- looks ---
    enum class Shape { Coupe, Buggy, Van, Racer };
    Shape shape = Shape::Coupe;
    Vec4 bodyColor{0.8f, 0.1f, 0.1f, 1};
    Vec4 accentColor{0.95f, 0.95f, 0.95f, 1};
    Vec3 bodySize{0.3f, 0.1f, 0.5f}; ///< width, height, length of the main body
    float wheelRadius = 0.06f;
    float wheelBase = 0.32f;  ///< front to rear axle
    float trackWidth = 0.28f; ///< left to right wheel centres

    // --- tuning ---
    float mass = 10;
    bool b_UseSlidingSystem = false;
    float MaxSpeed = 3;
    float Force = 120;
    float CarRotationSpeed = 1.5f;
    float turnRate = 120; ///< y of eulerAngleVelocity, degrees per second
    float springConstant = 350;
    float damperConstant = 45;
    float restLength = 0.2f;
    float dis = 0.2f;
    float Coeff = 0.15f;
    float refCoeffZ_Min = 0.8f, refCoeffZ_Max = 1.5f;
    float SlideEulerAngleY = 20;
    float BodyRotationValue = 5;
    Vec3 com{0, -0.04f, 0};
    AnimationCurve curveRotation = AnimationCurve::linear(0, 0.3f, 1, 1);
    AnimationCurve curveAcceleration{{0, 0.15f}, {0.5f, 0.3f}, {1, 0.35f}};
    /// Fast, so that a parked car's springs turn to world up before it can roll away.
    AnimationCurve curve_01 = AnimationCurve::linear(0, 3, 1, 10);
};
