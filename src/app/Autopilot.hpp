#pragma once
#include <memory>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/input/KeyCode.hpp"

class CarController;
class CarPathFollow;
class ScriptedInput;

/// Drives a human car the way a person does: it reads the player's stored keyboard
/// bindings and presses them through the scripted input backend, steering toward the
/// car's route target and lifting off when the heading error is large. Held up (in a
/// pile of cars, against a wall) it backs out, and when that does not free it, it presses
/// the respawn key.
class Autopilot {
public:
    /// Heading error (degrees) beyond which it steers.
    static constexpr float kSteerDeadBand = 4;
    /// Heading error beyond which it lifts off the throttle.
    static constexpr float kLiftAngle = 55;
    /// Below this speed the car counts as standing.
    static constexpr float kStandingSpeed = 0.3f;
    /// Standing this long while it should drive, it backs out for kReverseSeconds.
    static constexpr float kStuckSeconds = 1.5f;
    static constexpr float kReverseSeconds = 1.0f;
    /// Backing out this often without driving free for kFreeSeconds, it asks for a respawn.
    static constexpr int kReversesBeforeRespawn = 2;
    static constexpr float kFreeSeconds = 3;

    Autopilot(ScriptedInput& input, CarController& car);

    /// Decides the keys for the next frame.
    void update();
    /// One autopilot per car of `cars` that no bot drives.
    static std::vector<std::unique_ptr<Autopilot>> forHumanCars(ScriptedInput& input, const std::vector<Ref<CarController>>& cars);

private:
    void hold(KeyCode key, bool down, bool& state);
    /// Counts standing and free time; true while it is backing out.
    bool recovering(const CarController& car);

    ScriptedInput& input_;
    Ref<CarController> car_;
    Ref<CarPathFollow> follow_;
    KeyCode left_, right_, up_, down_, respawn_;
    bool leftHeld_ = false, rightHeld_ = false, upHeld_ = false, downHeld_ = false, respawnHeld_ = false;
    float standing_ = 0, reversing_ = 0, free_ = 0;
    int reverses_ = 0;
};
