#pragma once
#include "platform/KeyCode.hpp"
#include "platform/Object.hpp"

class CarController;
class CarPathFollow;
class ScriptedInput;

/// Drives a human car the way a person does: it reads the player's stored keyboard
/// bindings and presses them through the scripted input backend, steering toward the
/// car's route target and lifting off when the heading error is large.
class Autopilot {
public:
    /// Heading error (degrees) beyond which it steers.
    static constexpr float kSteerDeadBand = 4;
    /// Heading error beyond which it lifts off the throttle.
    static constexpr float kLiftAngle = 55;

    Autopilot(ScriptedInput& input, CarController& car);

    /// Decides the keys for the next frame.
    void update();

private:
    void hold(KeyCode key, bool down, bool& state);

    ScriptedInput& input_;
    Ref<CarController> car_;
    Ref<CarPathFollow> follow_;
    KeyCode left_, right_, up_, down_;
    bool leftHeld_ = false, rightHeld_ = false, upHeld_ = false, downHeld_ = false;
};
