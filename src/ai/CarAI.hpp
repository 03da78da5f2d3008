#pragma once
#include <string>
#include "ai/FinishedDriver.hpp"
#include "platform/animation/AnimationCurve.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/Component.hpp"

class CarController;
class DifficultyManager;
class GameObject;

/// The bot driver of a car. Every car carries one; a car whose CarAI is enabled is a
/// bot everywhere in the game. It drives by writing the same input flags a person's
/// buttons write (plus the car's turn rate); the car's drive model does the rest.
/// Each physics step: obstacle rays, steering toward the target, throttle, stuck watchdog.
class CarAI : public Component {
public:
    CarAI();

    Vec3 CarDir01{0}; ///< direction of the front-right side ray
    Vec3 CarDir02{0}; ///< negated direction of the rear-right side ray
    Vec3 perp{0};     ///< last cross product of AngleDir
    Ref<GameObject> tmpObj;
    Vec3 PosCenter{0};     ///< origin of the centre ray (front reference point)
    Vec3 DirCenter{0};     ///< forward axis of the front reference
    Vec3 DirAngleLeft{0};  ///< -forward + 0.4 right of the front reference
    Vec3 DirAngleRight{0}; ///< -forward - 0.4 right of the front reference
    Vec3 PosRight{0};      ///< origin of the right-hand rays
    Vec3 PosLeft{0};       ///< origin of the left-hand rays
    RaycastHit hit;        ///< the last ray that hit
    int myLayerMask = Physics::kDefaultRaycastLayers; ///< layers seen by the obstacle rays
    bool b_Pause = false;
    Ref<GameObject> Target; ///< steering target, "P<n>_Target_Part2"
    Ref<CarController> carController;
    int CarAIEulerRotation = 70; ///< base turn rate, degrees per second
    std::string Obstacles = "Null"; ///< obstacle side: "Null", "Left" or "Right"
    float smoothAvoid = 0;          ///< 0..1 ramp of the turn rate after an obstacle
    bool b_DisableRotation = false; ///< reversing
    bool CheckCarVelocity = false;  ///< regained speed cancels a running stuck wait
    bool CarMoveForward = true;     ///< false while the watchdog reverses the car
    bool b_endBackward = false;     ///< the stuck routine runs
    float carWaitBeforeBackwardDuration = 2; ///< seconds standing still before reversing
    float carBackwardDuration = 1;           ///< seconds of reversing
    int HowManyTimeCarCantMove = 0;          ///< consecutive reversals without recovery
    /// Origins and axes of the side rays that notice a car alongside on the right.
    Ref<GameObject> obj_pivotCheckCarCollisionRearRight, obj_pivotCheckCarCollisionFrontRight;
    bool IsTouchingCar_OnHisRight = false;
    float WaitBeforeTakingDecision = 0; ///< timer of the side-by-side routine (0 = idle)
    Ref<GameObject> SecondCarOnRight;

    bool allowRandomValues = true;
    int successRate_BestTargetPos = 100; ///< percent chance of no sideways target offset
    float TargetPosMin = -0.15f, TargetPosMax = 0.15f;
    int successRate_BestOffsetSpeed = 100;
    float offsetSpeedMin = -0.15f, offsetSpeedMax = 0;
    int successRate_BestOffsetRandomEulerAngle = 100;
    float offsetRandomEulerAngleMin = -10, offsetRandomEulerAngleMax = 0;
    float offsetRandomEulerAngle = 0;

    float angle = 0;                   ///< unsigned heading error to the steering target, degrees
    bool b_contactWithOtherCar = false; ///< recovering from a collision with a player's car
    float impact = 0;                  ///< relative speed of that collision, then the recovery time
    Ref<DifficultyManager> difficultyManager;
    float ObstacleDistance = 0;
    float raycastLength = 2; ///< length of the centre ray
    /// Turn-rate multiplier over obstacle closeness 0 (ray's end) .. 1 (touching).
    AnimationCurve curveOvaidObstacle;
    float angleObstacle = 0; ///< signed angle between the obstacle's normal and the heading
    bool b_Impact = false;   ///< set by the impact handler: the bot idles while it holds
    /// Takes over from the racing stages once the car's race is finished.
    FinishedDriver finishedDriver;

    static constexpr const char* kSideBySide = "Take_Decision_Because_Car_Touch_Other_Car_On_His_Right";
    static constexpr const char* kWaitBeforeGoBackward = "WaitBeforeGoBackward";
    static constexpr const char* kWaitAfterContact = "WaitAfterContact";

    // The four stages of the driving step.
    void CheckObstacles();
    void TurnLeftAndRight();
    void Acceleration();
    void CheckCarLocalVelocity();

    /// +1 when the target direction lies to the right of `_forward` about `_up`, -1 left, 0 ahead.
    float AngleDir(const Vec3& _forward, const Vec3& _targetDir, const Vec3& _up);
    /// Loads this bot's values from the difficulty table and rolls the random values.
    void initRandomValue();
    /// Rolls the sideways target offset, the speed offset and the turn offset.
    void F_RandomCarValues();
    /// Stops every timed routine of the bot and gives back what they held (thrust, the
    /// contact recovery, reversing, the side-by-side timer), so the bot drives forward again.
    void StopCo();
    void Pause() { b_Pause = !b_Pause; }

    /// A sensor volume saw an obstacle: the side and distance count for the bot's next
    /// sensing stage as if one of its own rays had seen it.
    void TakeSensorReport(const char* side, float distance);

    void onStart() override;
    void onStep() override;
    void onCollisionBegin(const Collision& collision) override;

private:
    Routine Take_Decision_Because_Car_Touch_Other_Car_On_His_Right();
    Routine WaitBeforeGoBackward();
    Routine WaitAfterContact();

    bool castObstacleRay(const Vec3& origin, const Vec3& direction, float length);
    void markObstacle(const char* side);
    void checkCarOnRight();
    void setOwnTargetX(float x);
    void setOtherTargetX(float x);
    /// Index of the front wheel ray origin on the right (0 or 1), by where it sits.
    int rightWheel_ = 0;
    bool sensorReported_ = false;
    const char* sensorSide_ = "Null";
    float sensorDistance_ = 0;
    /// Thrust before the side-by-side routine lowered it; valid while forceLowered_.
    float sideRefForce_ = 0;
    bool forceLowered_ = false;
};
