/*
 * Drives a camera through nested transforms: the rig carries position and yaw, the pivot the tilt,
 * and the camera its distance. Each step reads mouse and stick, moves the rig toward its target
 * and then turns it. Late in the frame a ray from the pivot decides how far back the camera may
 * sit. Tilt and distance work only once Init has found the pivot and the camera.
 */
#include "party/course/CameraManager.hpp"
#include <limits>
#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"

CameraManager* CameraManager::singleton = nullptr;

namespace {
constexpr float kWallClearance = 0.25f;
// Pad 1's right stick, in the pad layout of the input layer (y down +).
constexpr const char* kPadLookX = "Joystick1Axis3";
constexpr const char* kPadLookY = "Joystick1Axis4";
constexpr float kPadDeadZone = 0.19f;

float deadZone(float v) { return std::abs(v) < kPadDeadZone ? 0.0f : v; }
} // namespace

void CameraManager::onCreate() {
    singleton = this;
    Init();
}

void CameraManager::onDestroy() {
    // A rig made later may already hold this pointer, so only the registered rig clears it.
    if (singleton == this) singleton = nullptr;
}

void CameraManager::Init() {
    // The rig's own camera first: while a scene is being built it is not yet the active one.
    Camera* cam = gameObject().getInChildren<Camera>(true);
    if (!cam) cam = Camera::main();
    camTrans = cam ? &cam->gameObject() : nullptr;
    Transform* parent = cam ? cam->transform().parent() : nullptr;
    pivot = parent ? &parent->gameObject() : nullptr;
}

void CameraManager::onStep() {
    const float d = Time::step();
    const float h = Input::getAxis("Mouse X") + deadZone(Input::getAxisRaw(kPadLookX)) * padLookScale;
    // The stick's y axis grows downward, so it is subtracted where the mouse axis is added.
    const float v = Input::getAxis("Mouse Y") - deadZone(Input::getAxisRaw(kPadLookY)) * padLookScale;
    FollowTarget(d);
    HandleRotations(d, v, h, std::numeric_limits<float>::infinity());
}

void CameraManager::FollowTarget(float d) {
    if (!target) return;
    // Closes a share of the gap, not a fixed distance: a 0.02 s step at rate 3 covers 6 % of what
    // is left.
    transform().setPosition(Math::lerp(transform().position(), target->transform.position(), d * followSpeed));
}

void CameraManager::HandleRotations(float d, float v, float h, float targetSpeed) {
    if (turnSmoothing > 0) {
        smoothX = Math::smoothDamp(smoothX, h, smoothXvelocity, turnSmoothing, targetSpeed, d);
        smoothY = Math::smoothDamp(smoothY, v, smoothYvelocity, turnSmoothing, targetSpeed, d);
    } else {
        smoothX = h;
        smoothY = v;
    }
    // The stored angle itself is clamped, so input past a limit does not pile up and reversing
    // responds at once.
    tiltAngle = std::clamp(tiltAngle - smoothY * mouseSpeed, minAngle, maxAngle);
    if (pivot) pivot->transform.setLocalEulerAngles({tiltAngle, 0, 0});
    lookAngle += smoothX * mouseSpeed;
    transform().setEulerAngles({0, lookAngle, 0});
}

void CameraManager::onLateFrame() {
    if (!pivot || !camTrans) return;
    // The ray reaches one unit past the wanted distance to catch walls just behind the camera.
    // With cameraDist 3, a wall at 3.1 puts the camera at 2.85; one at 3.9 gives 3.65, which the
    // min below cuts to 3.
    float dist = cameraDist + 1;
    RaycastHit hit;
    const Vec3 back = pivot->transform.rotation() * -Math::Forward;
    if (Physics::raycast(pivot->transform.position(), back, dist, Physics::kDefaultRaycastLayers, &hit) && hit.gameObject &&
        hit.gameObject->compareTag("Wall"))
        dist = hit.distance - kWallClearance;
    camTrans->transform.localPosition = {0, 0, -std::min(dist, cameraDist)};
}
