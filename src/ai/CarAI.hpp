#pragma once
#include "platform/Component.hpp"
#include "platform/Object.hpp"
#include "platform/Physics.hpp"

class CarController;
class GameObject;

/// The bot driver of a car. Every car carries one; a car whose CarAI is enabled is a
/// bot everywhere in the game. This part holds the values the car reads and the random
/// per-bot driving values; the driving step itself is not part of it yet.
class CarAI : public Component {
public:
    CarAI() { enabled = false; }

    int myLayerMask = Physics::kDefaultRaycastLayers; ///< layers seen by the obstacle rays
    bool b_Pause = false;
    Ref<GameObject> Target; ///< steering target, "P<n>_Target_Part2"
    Ref<CarController> carController;
    int CarAIEulerRotation = 70; ///< base turn rate, degrees per second
    /// Origins and axes of the side rays that notice a car alongside on the right.
    Ref<GameObject> obj_pivotCheckCarCollisionRearRight, obj_pivotCheckCarCollisionFrontRight;

    bool allowRandomValues = true;
    int successRate_BestTargetPos = 100; ///< percent chance of no sideways target offset
    float TargetPosMin = -0.15f, TargetPosMax = 0.15f;
    int successRate_BestOffsetSpeed = 100;
    float offsetSpeedMin = -0.15f, offsetSpeedMax = 0;
    int successRate_BestOffsetRandomEulerAngle = 100;
    float offsetRandomEulerAngleMin = -10, offsetRandomEulerAngleMax = 0;
    float offsetRandomEulerAngle = 0;

    float angle = 0;       ///< unsigned heading error to the steering target, degrees
    bool b_Impact = false; ///< idle while recovering from an impact

    void Pause() { b_Pause = !b_Pause; }
    /// Rolls the sideways target offset, the speed offset and the turn offset.
    void F_RandomCarValues();

    void onStart() override;
};
