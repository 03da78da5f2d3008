#pragma once
#include "platform/core/Math.hpp"

class CarController;
class GameObject;

/// One physics step of a car's drive model. The car floats on four spring rays; the
/// step smooths the inputs, pushes the body up on its springs, grips it toward its
/// heading, thrusts, turns the body directly and caps its speed. Everything persistent
/// lives in the car's fields; this object only holds the scratch of one step, so a step
/// allocates nothing.
class CarDriveModel {
public:
    enum class Variant { First, Sliding };

    CarDriveModel(CarController& car, Variant variant);

    /// Runs the whole step (only the slow grip, and the surface check of the sliding
    /// model, while the car is paused).
    void run();

    // The stages, public so their rules can be checked one by one.
    void respawnRequest();
    void throttleInput();
    void steeringInput();
    /// Casts each wheel's ray, pushes the body up on its spring and counts the wheels on the ground.
    void springWheels();
    void landingReroll();
    void gripThrustAndHold();
    void drivingDirection();
    void centreOfMassAndTurnRamp();
    void turning();
    void speedCap();
    void slowGrip();
    void stuckTimer();

    /// Drive input held this step (decides thrust and the thrust build-up).
    bool driveInputHeld() const;
    bool isBot() const;

private:
    enum class Steer { Left, Right, Centre, Hold };
    void applySteer(Steer s);
    Steer humanSteer() const;
    float slopeAngle();
    void blendSpringDirection();

    CarController& car_;
    Variant variant_;
    float h_;
    /// Frames are drawn: the body roll, wheel pivots and spin are worth placing.
    bool shown_;
    Vec3 v_{0};
    Vec3 lv_{0};
    float turnBoost_ = 1; ///< faster turning while reversing (1 going forward)
    bool slopeProbed_ = false;
    float slopeAngle_ = 0;
    const GameObject* slopeGround_ = nullptr; ///< what the slope probe hit, if it hit
};
