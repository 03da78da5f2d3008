#pragma once
#include <string>
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Camera;
class CarController;
class GameObject;

/// The chase camera of one player: follows a car's camera point from behind and above
/// in the physics step, swinging with its heading and easing its height. For the first
/// 4 s after it becomes active it only glides toward the point.
class Cam_Follow : public Component {
public:
    static constexpr float kGlideSeconds = 4;

    /// This object's camera, taken when a split-screen rectangle is set.
    Ref<Camera> cam;
    /// Yaw rotation of the last step.
    Quat currentRotation = Math::Identity;
    float wantedRotationAngle = 0, wantedHeight = 0; ///< degrees, units
    float currentRotationAngle = 0, currentHeight = 0;
    /// Glide phase of the first 4 s.
    bool firstcam_move = true;
    /// Glide rate factor (per second).
    float lerpfloat = 0;
    /// The followed point (a car's camTarget).
    Ref<GameObject> target;
    float distance = 10; ///< horizontal distance behind the target, units
    float height = 5;    ///< height above the target, units
    float rotationDamping = 0, heightDamping = 0; ///< easing rates, per second
    bool b_Pause = false;
    /// Pick a car by itself at start (the last one found wins).
    bool b_Find_Target_Automatically = false;

    void onStart() override;
    void onStep() override;

    /// Follows `car`; a split screen puts the view into the right half (x 0.5, width 1).
    void InitCamera(CarController* car, bool b_Splitscreen);
    /// Follows `car`; a split screen puts "P1" into the upper half and "P2" into the lower one.
    void InitCameraHorizontal(CarController* car, bool b_Splitscreen, const std::string& PlayerName);
    void Pause() { b_Pause = !b_Pause; }
    /// Ends the glide phase.
    void beklecam() { firstcam_move = false; }

    /// Interpolates angles in degrees along the shorter way round; s clamped to 0..1.
    static float lerpAngle(float a, float b, float s);

private:
    void follow(float h);
    void setTarget(CarController* car);
};
