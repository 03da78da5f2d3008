/*
 * Builds the player as a single physics body with one capsule collider, dressed in child meshes
 * that have no colliders, and a camera rig of three nested objects. The parts are linked by hand:
 * the pose gets the body and the four limb pivots, the camera manager gets the player, and the
 * controls get a sound source and the camera. That last link is made at the end because the
 * controls exist before the rig does. The rig is a root object and not a child of the player, so
 * it does not inherit the character's rotation.
 */
#include "content/party/ObstacleCourseParts.hpp"
#include "platform/audio/AudioSource.hpp"
#include "party/course/CameraManager.hpp"
#include "party/course/CharacterControls.hpp"
#include "party/course/RunnerPose.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace ObstacleCourseParts {
namespace {
// The figure's offsets are measured from the capsule's centre and some are plain numbers, so a new
// height means moving the legs, head and cap as well.
constexpr float kRadius = 0.45f, kHeight = 1.8f;
const Vec4 kSuit{0.98f, 0.45f, 0.1f, 1};
const Vec4 kSkin{1.0f, 0.85f, 0.7f, 1};
const Vec4 kDark{0.1f, 0.1f, 0.14f, 1};
const Vec4 kTrim{0.15f, 0.45f, 0.95f, 1};

GameObject& shape(Scene& scene, Transform& parent, const std::string& name, std::shared_ptr<Mesh> mesh, Vec3 local,
                  Vec4 color) {
    GameObject& obj = scene.create(name, &parent);
    obj.transform.localPosition = local;
    obj.add<MeshRenderer>(std::move(mesh), color);
    return obj;
}

/// A limb hanging from a pivot at `joint`: the pivot is what swings.
GameObject& limb(Scene& scene, Transform& parent, const std::string& name, Vec3 joint, float length, float width,
                 Vec4 color) {
    GameObject& pivot = scene.create(name, &parent);
    pivot.transform.localPosition = joint;
    // The mesh is centred half its length below the pivot, which puts its upper end at the joint:
    // a 0.6 arm is centred at -0.3. Centred on the pivot, it would spin about its middle instead
    // of swinging.
    shape(scene, pivot.transform, name + " Mesh", MeshShapes::box({width, length, width}), {0, -length * 0.5f, 0}, color);
    return pivot;
}
} // namespace

GameObject& runner(Scene& scene, Vec3 position) {
    GameObject& player = scene.create("Player");
    player.tag = "Player";
    // The camera's wall ray looks past the character.
    player.layer = Physics::kIgnoreRaysLayer;
    player.transform.localPosition = position;
    auto* body = player.add<Rigidbody>();
    body->mass = 1;
    body->angularDrag = 0;
    auto* capsule = player.add<CapsuleCollider>();
    capsule->radius = kRadius;
    capsule->height = kHeight;
    capsule->friction = 0; // the controls do the braking; walls must not catch it
    auto* controls = player.add<CharacterControls>();
    controls->voice = soundOn(player);
    auto* shadow = player.add<BlobShadow>();
    shadow->radius = 0.6f;
    shadow->groundHeight = -20;

    // A rounded figure: torso, belly band, head with eyes, arms and legs on pivots.
    Transform& t = player.transform;
    shape(scene, t, "Torso", MeshShapes::cylinder(kRadius, 0.9f, 20), {0, 0.05f, 0}, kSuit);
    // Slightly wider than the torso it wraps, or the two surfaces would coincide and flicker.
    shape(scene, t, "Belly", MeshShapes::cylinder(kRadius + 0.02f, 0.16f, 20), {0, -0.25f, 0}, kTrim);
    shape(scene, t, "Hips", MeshShapes::sphere(kRadius, 10, 20), {0, -0.38f, 0}, kSuit);
    shape(scene, t, "Head", MeshShapes::sphere(0.36f, 12, 20), {0, 0.72f, 0}, kSkin);
    // Pushed out along +z, which makes that side the front of the figure.
    shape(scene, t, "Visor", MeshShapes::box({0.5f, 0.16f, 0.1f}), {0, 0.76f, 0.3f}, kDark);
    shape(scene, t, "Cap", MeshShapes::cylinder(0.37f, 0.1f, 20), {0, 0.95f, 0}, kTrim);
    auto* pose = player.add<RunnerPose>();
    pose->body = body;
    // The extra 0.08 is half the arm's width, so its inner side just touches the torso at kRadius.
    pose->leftArm = limb(scene, t, "Left Arm", {-kRadius - 0.08f, 0.42f, 0}, 0.6f, 0.16f, kSuit);
    pose->rightArm = limb(scene, t, "Right Arm", {kRadius + 0.08f, 0.42f, 0}, 0.6f, 0.16f, kSuit);
    // A hip at -0.45 and a length of 0.45 put the sole at -0.9, half of kHeight below the centre.
    pose->leftLeg = limb(scene, t, "Left Leg", {-0.2f, -0.45f, 0}, 0.45f, 0.2f, kDark);
    pose->rightLeg = limb(scene, t, "Right Leg", {0.2f, -0.45f, 0}, 0.45f, 0.2f, kDark);

    GameObject& rig = scene.create("CameraRig");
    rig.transform.localPosition = position;
    GameObject& pivot = scene.create("Pivot", &rig.transform);
    pivot.transform.localPosition = {0, 2.2f, 0};
    GameObject& camObj = scene.create("Main Camera", &pivot.transform);
    camObj.tag = "MainCamera";
    camObj.transform.setLocalEulerAngles({17, 0, 0});
    auto* cam = camObj.add<Camera>();
    cam->fieldOfView = 62;
    cam->nearClip = 0.1f;
    cam->farClip = 600;
    cam->clearFlags = Camera::ClearFlags::Sky;
    auto* cameraRig = rig.add<CameraManager>();
    cameraRig->target = player;
    cameraRig->cameraDist = 7;
    cameraRig->followSpeed = 8;
    cameraRig->minAngle = -15; // lower, the camera would dip under the floor
    controls->cam = camObj;
    return player;
}

} // namespace ObstacleCourseParts
