/*
 * Turns car tunings into templates whose recipes build complete cars. makeTemplate makes the
 * meshes once and stores them with a copy of the tuning in the recipe; each run of the recipe
 * calls buildCar, which creates the root with its Rigidbody and CarController and then hangs body,
 * wheels, colliders, sounds, skid marks and driver parts under it. The build steps share a Builder
 * and fill in the controller's references as they go, so tuning and wheel lists must be set before
 * the steps that read or index them.
 */
#include "content/CarTemplates.hpp"
#include <algorithm>
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "data/InventoryCar.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/Scene.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CheckCarOnHisBack.hpp"
#include "vehicle/SlowDownCar.hpp"
#include "vehicle/VKZ_Skid.hpp"
#include "vehicle/impact.hpp"
#include "vehicle/pivotCarSelection.hpp"

namespace {
// Indexed by wheel number k, in the same order as the axles in buildCar and the controller's wheel
// lists; odd numbers are the right side.
constexpr const char* kWheelNames[4] = {"FL", "FR", "RL", "RR"};
constexpr float kTyreColor = 0.12f;
/// The wheel groups hang this far below the wheel ray origins.
constexpr float kWheelGroupDrop = 0.02f;
/// Skid trails lie this far above the road, and the skid rays reach this far below it.
constexpr float kMarkLift = 0.004f;
constexpr float kSkidRayReach = 0.05f;

/// Meshes shared by every clone of one template.
struct CarMeshes {
    // What cabin and extra show depends on the shape: the Buggy uses them as seat and roll bar,
    // and the Coupe leaves extra empty and does not draw it.
    std::shared_ptr<Mesh> body, cabin, extra, tyre, hub, light, cloud;
};

// Holds references only, so it must not outlive the buildCar call that made it.
struct Builder {
    Scene& scene;
    const CarTuning& tuning;
    const CarMeshes& meshes;

    // Puts the part on the car layer, which the masks set in this code leave out, so rays using
    // them pass through the car's own parts. The tag stays "Untagged" unless the caller gives one.
    GameObject& child(GameObject& parent, const std::string& name, const Vec3& local, const std::string& tag = "Untagged") {
        GameObject& o = scene.create(name, &parent.transform);
        o.transform.localPosition = local;
        o.tag = tag;
        o.layer = CarTemplates::kCarLayer;
        return o;
    }
    GameObject& mesh(GameObject& parent, const std::string& name, const std::shared_ptr<Mesh>& m, const Vec3& local,
                     const Vec4& color) {
        GameObject& o = child(parent, name, local);
        o.add<MeshRenderer>(m, color);
        return o;
    }
};

// Heights, all relative to the root, which sits at the level of the wheel ray origins.
float bodyBottom(const CarTuning& s) { return -0.05f + (s.shape == CarTuning::Shape::Buggy ? 0.01f : 0.0f); }

void buildBody(Builder& b, GameObject& group) {
    const CarTuning& s = b.tuning;
    const Vec3 size = s.bodySize;
    const float bottom = bodyBottom(s);
    // Half the height above bottom puts the underside exactly at bottom.
    b.mesh(group, "Body", b.meshes.body, {0, bottom + size.y * 0.5f, 0}, s.bodyColor);
    const Vec4 glass{0.15f, 0.2f, 0.28f, 1};
    // The cabin and seat offsets are half the heights given in makeMeshes, so the parts rest on
    // the body: the Coupe's cabin is 0.07 high and is raised 0.035. The Van's rack, 0.02 thick at
    // 0.11, starts at 0.10, where its cabin ends. Change heights and offsets together.
    switch (s.shape) {
    case CarTuning::Shape::Coupe:
        b.mesh(group, "Cabin", b.meshes.cabin, {0, bottom + size.y + 0.035f, -size.z * 0.08f}, glass);
        break;
    case CarTuning::Shape::Racer:
        b.mesh(group, "Cabin", b.meshes.cabin, {0, bottom + size.y + 0.025f, -size.z * 0.05f}, glass);
        b.mesh(group, "Spoiler", b.meshes.extra, {0, bottom + size.y + 0.06f, -size.z * 0.45f}, s.accentColor);
        break;
    case CarTuning::Shape::Van:
        b.mesh(group, "Cabin", b.meshes.cabin, {0, bottom + size.y + 0.05f, -size.z * 0.1f}, s.bodyColor);
        b.mesh(group, "RoofRack", b.meshes.extra, {0, bottom + size.y + 0.11f, -size.z * 0.1f}, s.accentColor);
        break;
    case CarTuning::Shape::Buggy:
        b.mesh(group, "RollBar", b.meshes.extra, {0, bottom + size.y + 0.06f, -size.z * 0.15f}, s.accentColor);
        b.mesh(group, "Seat", b.meshes.cabin, {0, bottom + size.y + 0.02f, -size.z * 0.05f}, glass);
        break;
    }
    const Vec4 lamp{1, 0.95f, 0.6f, 1};
    for (float x : {-1.0f, 1.0f})
        b.mesh(group, x < 0 ? "Light_L" : "Light_R", b.meshes.light, {x * size.x * 0.33f, bottom + size.y * 0.6f, size.z * 0.5f},
               lamp);
    BlobShadow* shadow = group.add<BlobShadow>();
    // Half the longer side, so the blob reaches as far as the body does along that side.
    shadow->radius = 0.5f * std::max(size.x, size.z);
    // Without the car layer, so that the shadow looks for ground below the car and not for the car
    // itself.
    shadow->layerMask = Physics::kDefaultRaycastLayers & ~(1 << CarTemplates::kCarLayer);
}

/// Wheel k: the ray origin at the axle, the wheel group just below it (deactivated with the
/// origin while the car respawns), the suspension pivot in the group (moved by the drive
/// step) and the spinning wheel inside the pivot.
void buildWheel(Builder& b, GameObject& root, CarController& car, int k, const Vec3& axle) {
    // The controller's wheel lists must already hold four entries, because they are indexed by k
    // at the end. Each link in the chain has its own job, so suspension travel, spin and the
    // tyre's fixed turn do not disturb one another.
    const CarTuning& s = b.tuning;
    const bool right = k == 1 || k == 3;
    GameObject& origin = b.child(root, std::string("RayCastWheel_") + kWheelNames[k], {axle.x, 0, axle.z});
    GameObject& group = b.child(origin, std::string("Grp_Wheel_") + kWheelNames[k], {0, -kWheelGroupDrop, 0});
    GameObject& pivot = b.child(group, std::string("Wheel_X_Rotate_") + kWheelNames[k], {0, -0.08f, 0});
    GameObject& spin = b.child(pivot, std::string("Wheel_Z_Rotate_") + kWheelNames[k], {0, 0, 0});
    // The right wheels face the other way, so the same spin axis needs the opposite sign.
    if (right) spin.transform.setLocalEulerAngles({0, 180, 0});
    GameObject& tyre = b.mesh(spin, "Tyre", b.meshes.tyre, {0, 0, 0}, {kTyreColor, kTyreColor, kTyreColor, 1});
    // Lays the cylinder's axis across the car; done on the tyre itself, so the spin object's axes
    // stay as they are.
    tyre.transform.setLocalEulerAngles({0, 0, 90});
    // Set 0.3 of a radius off the axle, so the hub circles as the wheel spins.
    b.mesh(spin, "Hub", b.meshes.hub, {s.wheelRadius * 0.35f, 0, s.wheelRadius * 0.3f}, s.accentColor);
    car.Wheel_X_Rotate[k] = &pivot;
    car.Wheel_Z_Rotate[k] = &spin;
    car.RayCastWheels[k] = &origin;
}

/// Height of the road below the wheel groups when the car rests on its springs.
float groundBelowWheelGroups(const CarTuning& s) {
    // At rest each of the four springs carries a quarter of the weight. Mass 10 and springConstant
    // 500 give a sag of 98.1 / 2000, about 0.049; with restLength 0.2 the road then lies 0.2 -
    // 0.049 - 0.02, about 0.131, below the wheel groups.
    const float sag = s.mass * 9.81f / (4 * s.springConstant);
    return s.restLength - sag - kWheelGroupDrop;
}

/// Skid marks: a trail of flat dark quads dropped as the wheel rolls, fading where they lie.
Template skidTrail() {
    return Template{"SkidTrail", [](Scene& scene) -> GameObject& {
                        GameObject& o = scene.create("SkidTrail");
                        auto* marks = o.add<ParticleSystem>();
                        // Marks come from movement alone: the emission rate is 0, and a speed of 0
                        // leaves each quad where it was dropped. At a spacing of 0.05 the 150
                        // particles cover 7.5 units of road.
                        marks->trail = true;
                        marks->trailSpacing = 0.05f;
                        marks->horizontal = true;
                        marks->round = false;
                        marks->emissionRate = 0;
                        marks->speed = {0, 0};
                        marks->lifetime = {3, 3};
                        marks->size = {0.055f, 0.055f};
                        marks->maxParticles = 150;
                        marks->startColor = {0.08f, 0.08f, 0.08f, 0.55f};
                        // The same colour with alpha 0, so a mark fades out without changing its
                        // tint.
                        marks->endColor = {0.08f, 0.08f, 0.08f, 0};
                        return o;
                    }};
}

void buildSkidMarks(Builder& b, GameObject& root, CarController& car) {
    const float ground = groundBelowWheelGroups(b.tuning);
    // With the road 0.131 below, the ray is 0.181 long. The offset set further down is then 0.054,
    // which places a trail 0.127 below the wheel group, 0.004 above the road.
    car.SpringHeight = ground + kSkidRayReach;
    auto* skid = root.add<VKZ_Skid>();
    skid->ObjTrail = skidTrail();
    // A new trail sits at the ray's end plus this: just above the road.
    skid->OffsetYPosition = car.SpringHeight - ground + kMarkLift;
}

void buildColliders(Builder& b, GameObject& root, CarController& car) {
    const CarTuning& s = b.tuning;
    const float bottom = bodyBottom(s);
    const float radius = 0.055f;
    // Pass 0 builds the rear capsule, pass 1 the front one. Each axis lies one radius inside the
    // end of the body, so the rounded side is flush with the bumper.
    for (int front = 0; front < 2; ++front) {
        GameObject& o = b.child(root, front ? "Capsule_Front" : "Capsule_Rear",
                                {0, bottom + radius + 0.005f, (front ? 1.0f : -1.0f) * (s.bodySize.z * 0.5f - radius)}, "Car");
        auto* capsule = o.add<CapsuleCollider>();
        // Along x, across the car, which is why the height below is the body's width.
        capsule->direction = 0;
        capsule->radius = radius;
        capsule->height = s.bodySize.x;
        capsule->friction = 0.1f;
        (front ? car.Capsule_Front : car.Capsule_Rear) = &o;
    }
    car.frontCapsuleCollider = car.Capsule_Front;

    GameObject& body = b.child(root, "BodyCollider", {0, bottom + 0.01f + s.bodySize.y * 0.5f, 0}, "Car");
    auto* box = body.add<BoxCollider>();
    // Shortened by one radius at each end, so the box stops at the capsule axes and the rounded
    // capsules meet an obstacle ahead or behind first. A body 0.5 long gets a box 0.39 long.
    box->size = {s.bodySize.x, s.bodySize.y, s.bodySize.z - 2 * radius};
    box->friction = 0.1f;
    car.BodyCollider = &body;

    // The car's own trigger volume: what the track and party volumes meet.
    auto* volume = root.add<BoxCollider>();
    // A trigger reports overlaps without pushing, so this volume can be taller than the solid box
    // without changing how the car collides.
    volume->isTrigger = true;
    volume->size = {s.bodySize.x, s.bodySize.y + 0.06f, s.bodySize.z};
    volume->center = {0, bottom + s.bodySize.y * 0.5f, 0};

    // On the roof, straddling the height at which the road meets a car lying on its back
    // (on its capsules or its body, whichever stands higher): only then does the ground
    // reach it.
    const float roof = std::max(bottom + 2 * radius + 0.005f, bottom + 0.01f + s.bodySize.y);
    // For a body 0.12 high with its bottom at -0.05, the capsules top out at 0.065 and the box at
    // 0.08, so roof is 0.08. The trigger, 0.04 thick and centred at 0.085, spans 0.065 to 0.105,
    // on both sides of that height.
    GameObject& back = b.child(root, "CarOnBack", {0, roof + 0.005f, 0});
    auto* backBox = back.add<BoxCollider>();
    backBox->isTrigger = true;
    backBox->size = {s.bodySize.x * 0.6f, 0.04f, s.bodySize.z * 0.6f};
    car.ColliderCarOnBack = backBox;
    back.add<CheckCarOnHisBack>()->carController = &car;

    // Just ahead of the front bumper: the slow-down sensor looks forward, the skid marks'
    // front probe down.
    GameObject& front = b.child(root, "Front_Ray_SlowCar", {0, bottom + s.bodySize.y * 0.5f, s.bodySize.z * 0.5f + 0.01f});
    front.add<SlowDownCar>()->carControl = &car;
}

// Gives each sound a source on its own child at the root's position, so it travels with the car
// and can be muted or played apart from the others.
AudioSource* audioChild(Builder& b, GameObject& root, const std::string& name, std::shared_ptr<const AudioClip> clip,
                        float volume, bool loop, bool playOnAwake, bool mute) {
    GameObject& o = b.child(root, name, {0, 0, 0});
    auto* source = o.add<AudioSource>();
    source->clip = std::move(clip);
    source->loop = loop;
    source->playOnAwake = playOnAwake;
    source->mute = mute;
    source->setVolume(volume);
    // Fully positional: how loud it is heard depends on where the listener is.
    source->spatialBlend = 1;
    return source;
}

// Copies the driving values only; sizes, colours and shape are used directly by the build steps.
// The wheel offset and the layer mask are derived here, so buildCar must call this before it hands
// the mask to the AI.
void applyTuning(const CarTuning& s, CarController& car) {
    car.b_UseSlidingSystem = s.b_UseSlidingSystem;
    car.MaxSpeed = s.MaxSpeed;
    car.Force = s.Force;
    car.CarRotationSpeed = s.CarRotationSpeed;
    // Turning is about the vertical axis alone.
    car.eulerAngleVelocity = {0, s.turnRate, 0};
    car.springConstant = s.springConstant;
    car.damperConstant = s.damperConstant;
    car.restLength = s.restLength;
    car.dis = s.dis;
    car.Coeff = s.Coeff;
    car.refCoeffZ_Min = s.refCoeffZ_Min;
    car.refCoeffZ_Max = s.refCoeffZ_Max;
    // Grip starts at the upper of its two reference values.
    car.CoeffZ = s.refCoeffZ_Max;
    car.SlideEulerAngleY = s.SlideEulerAngleY;
    car.BodyRotationValue = s.BodyRotationValue;
    car.com = s.com;
    car.curveRotation = s.curveRotation;
    car.curveAcceleration = s.curveAcceleration;
    car.curve_01 = s.curve_01;
    // The wheel pivot sits at the hit point plus this offset: the tyre then touches the ground.
    car.offsetWheelFront = car.offsetWheelRear = s.wheelRadius + 0.03f;
    car.myLayerMask = Physics::kDefaultRaycastLayers & ~(1 << CarTemplates::kCarLayer);
}

// Runs once per clone. The tuning and meshes belong to the template and are only read here, so
// clones do not affect one another.
GameObject& buildCar(Scene& scene, const CarTuning& tuning, const CarMeshes& meshes) {
    // Every hook waits for the whole tree, however the recipe is run.
    Scene::Batch batch(scene);
    Builder b{scene, tuning, meshes};
    GameObject& root = scene.create(tuning.name);
    root.tag = "Car";
    root.layer = CarTemplates::kCarLayer;

    auto* rb = root.add<Rigidbody>();
    rb->mass = tuning.mass;
    rb->angularDrag = 0.05f;

    auto* car = root.add<CarController>();
    applyTuning(tuning, *car);
    // Sized first, because buildWheel writes into these lists by index.
    car->RayCastWheels.assign(4, {});
    car->Wheel_X_Rotate.assign(4, {});
    car->Wheel_Z_Rotate.assign(4, {});

    // Holds the drawn body and its shadow only; the colliders hang from the root, so tilting this
    // group leaves the collision shape alone.
    GameObject& group = b.child(root, "Grp_BodyPlusBlobShadow", {0, 0, 0});
    buildBody(b, group);
    car->Grp_BodyPlusBlobShadow = &group;

    const float x = tuning.trackWidth * 0.5f, z = tuning.wheelBase * 0.5f;
    // In the order of kWheelNames: a trackWidth of 0.3 and a wheelBase of 0.4 put FL at (-0.15, 0,
    // 0.2) and RR at (0.15, 0, -0.2).
    const Vec3 axles[4] = {{-x, 0, z}, {x, 0, z}, {-x, 0, -z}, {x, 0, -z}};
    for (int k = 0; k < 4; ++k) buildWheel(b, root, *car, k, axles[k]);
    buildColliders(b, root, *car);

    // Thrust at the centre of mass's height, so pulling away does not lift the nose.
    car->t_ApplyForce = &b.child(root, "ApplyForce", {0, tuning.com.y, 0});
    // The point Cam_Follow takes as its target, a little above the wheel ray origins.
    car->camTarget = &b.child(root, "camTarget", {0, 0.12f, 0});
    car->pivotCarSelection = &b.child(root, "pivotCarSelection", {0, bodyBottom(tuning), 0});
    car->pivotCarSelection->add<pivotCarSelection>();

    // The flags are loop, playOnAwake and mute. The engine loops but waits to be started, and is
    // muted; the skid sound runs from the beginning but muted, so unmuting is enough to hear it;
    // impact and coin play once when asked.
    car->audio_ = audioChild(b, root, "a_Engine", AudioClip::engine(), 0.6f, true, false, true);
    car->objSkid_Sound = audioChild(b, root, "a_Skid", AudioClip::skid(), 0.4f, true, true, true);
    car->obj_CarImpact_Sound = audioChild(b, root, "a_Impact", AudioClip::impact(), 0.1f, false, false, false);
    car->hexsound = audioChild(b, root, "a_Hex", AudioClip::coin(), 0.5f, false, false, false);

    buildSkidMarks(b, root, *car);
    root.add<impact>()->carControl = car;

    // Captures the mesh pointer by value, so the cloud can still be made after this call's
    // references are gone.
    car->RespawnCloud = Template{"RespawnCloud", [cloud = meshes.cloud](Scene& s) -> GameObject& {
                                     GameObject& puff = s.create("RespawnCloud");
                                     puff.add<MeshRenderer>(cloud, Vec4{0.9f, 0.9f, 0.95f, 0.7f});
                                     return puff;
                                 }};

    car->carPathFollow = root.add<CarPathFollow>();
    auto* ai = root.add<CarAI>();
    // Each car carries its AI switched off; a computer driver needs it enabled after cloning.
    ai->enabled = false;
    // Relies on applyTuning having set the controller's mask above.
    ai->myLayerMask = car->myLayerMask;
    // Both pivots lie 0.02 outside the right flank, 40 percent of the body length ahead of and
    // behind the middle.
    ai->obj_pivotCheckCarCollisionFrontRight =
        &b.child(root, "pivotCheckCarCollisionFrontRight", {tuning.bodySize.x * 0.5f + 0.02f, 0, tuning.bodySize.z * 0.4f});
    ai->obj_pivotCheckCarCollisionRearRight =
        &b.child(root, "pivotCheckCarCollisionRearRight", {tuning.bodySize.x * 0.5f + 0.02f, 0, -tuning.bodySize.z * 0.4f});
    car->carAI = ai;
    return root;
}

// Sizes follow the tuning, so a set of meshes fits only the car it was made for. Positions are
// left to buildBody and buildWheel, whose offsets rely on the heights chosen here.
CarMeshes makeMeshes(const CarTuning& s) {
    CarMeshes m;
    const Vec3 size = s.bodySize;
    m.body = MeshShapes::box(size);
    switch (s.shape) {
    case CarTuning::Shape::Coupe: m.cabin = MeshShapes::box({size.x * 0.8f, 0.07f, size.z * 0.45f}); break;
    case CarTuning::Shape::Racer:
        m.cabin = MeshShapes::box({size.x * 0.55f, 0.05f, size.z * 0.3f});
        m.extra = MeshShapes::box({size.x * 1.05f, 0.015f, 0.06f});
        break;
    case CarTuning::Shape::Van:
        m.cabin = MeshShapes::box({size.x * 0.95f, 0.1f, size.z * 0.7f});
        m.extra = MeshShapes::box({size.x * 0.7f, 0.02f, size.z * 0.5f});
        break;
    case CarTuning::Shape::Buggy:
        m.cabin = MeshShapes::box({size.x * 0.5f, 0.04f, size.z * 0.25f});
        m.extra = MeshShapes::box({size.x * 0.9f, 0.1f, 0.02f});
        break;
    }
    // The tyre is 0.8 of its radius wide.
    m.tyre = MeshShapes::cylinder(s.wheelRadius, s.wheelRadius * 0.8f, 14);
    m.hub = MeshShapes::box(Vec3{s.wheelRadius * 0.35f});
    m.light = MeshShapes::box({0.05f, 0.025f, 0.01f});
    m.cloud = MeshShapes::sphere(0.3f, 6, 10);
    return m;
}
} // namespace

std::shared_ptr<InventoryCar> CarTemplates::inventory(const CarTable& table) {
    auto inventory = std::make_shared<InventoryCar>();
    inventory->b_mobile = table.b_mobile;
    inventory->mobileMaxSpeedOffset = table.mobileMaxSpeedOffset;
    inventory->mobileWheelStearingOffsetReactivity = table.mobileWheelStearingOffsetReactivity;
    inventory->b_Countdown = table.b_Countdown;
    inventory->b_LapCounter = table.b_LapCounter;
    // Keeps the table's order: slot i becomes inventoryItem[i] and its car j becomes Cars[j], so
    // indices mean the same in both.
    for (const std::vector<CarTuning>& slot : table.slots) {
        ItemCar& item = inventory->inventoryItem.emplace_back();
        for (const CarTuning& tuning : slot) item.Cars.push_back(makeTemplate(tuning));
    }
    return inventory;
}

Template CarTemplates::makeTemplate(const CarTuning& tuning) {
    // Made once per template and held by the recipe through a shared pointer, so the meshes live
    // as long as a copy of the recipe does. The tuning is captured by value, so the table may go
    // away after this call.
    auto meshes = std::make_shared<const CarMeshes>(makeMeshes(tuning));
    return Template{tuning.name, [tuning, meshes](Scene& scene) -> GameObject& { return buildCar(scene, tuning, *meshes); }};
}
