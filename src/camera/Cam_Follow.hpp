#pragma once
#include <string>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Camera;
class CameraOccluder;
class CarController;
class GameObject;

/// The chase camera of one player: follows a car's camera point from behind and above
/// in the physics step, swinging with its heading and easing its height. For the first
/// 4 s after it becomes active it only glides toward the point, looking at it.
/// It keeps the car in view: it trails the car's heading by a bounded angle, and comes in
/// closer while static geometry (a bridge deck, a wall, a prop) or a CameraOccluder (the
/// start gantry's banner) stands between them. When no frame is drawn (headless) it stays
/// where it was set up: nobody looks through it.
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
    /// Largest angle the camera trails the car's heading by, degrees: through a hairpin
    /// it stays behind the car instead of falling wide of the bend.
    float maxLagAngle = 45;
    /// Room kept between the lens and geometry it would otherwise look through, units.
    float occlusionMargin = 0.3f;
    /// Nearest the camera comes to its point when something stands between, units.
    float minDistance = 0.6f;
    /// How fast it backs out again to its distance once the view is clear, units per second.
    float pullOutRate = 6;

    void onStart() override;
    void onStep() override;

    /// Follows `car`, from behind it at once; a split screen puts the view into the right
    /// half (x 0.5, width 1).
    void InitCamera(CarController* car, bool b_Splitscreen);
    /// Follows `car`, from behind it at once; a split screen puts "P1" into the upper half
    /// and "P2" into the lower one.
    void InitCameraHorizontal(CarController* car, bool b_Splitscreen, const std::string& PlayerName);
    void Pause() { b_Pause = !b_Pause; }
    /// Ends the glide phase.
    void beklecam() { firstcam_move = false; }

    /// Interpolates angles in degrees along the shorter way round; s clamped to 0..1.
    static float lerpAngle(float a, float b, float s);

    /// Distance from the point to the lens along the boom right now, units: the full boom,
    /// or less while the view is blocked.
    float boomLength() const { return boom_; }

private:
    void follow(float h);
    void setTarget(CarController* car);
    /// Puts the camera behind its point, as the follow phase holds it, looking at it.
    void placeBehindTarget();
    /// `wanted` brought in along the boom from `from` as far as the view needs.
    Vec3 clearView(const Vec3& from, const Vec3& wanted, float h);
    /// Every layer but the followed car's and those rays ignore.
    int occluderMask() const;
    /// Nearest point of the boom where something blocks the view, or `full`.
    float firstBlock(const Vec3& from, const Vec3& direction, float full) const;
    float boom_ = -1; ///< < 0 until the first follow step
    std::vector<Ref<CameraOccluder>> occluders_;
    bool shown_ = true; ///< frames are drawn
};
