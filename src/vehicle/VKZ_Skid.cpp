/*
 * Lays skid marks by cloning a trail object under each wheel, driven by the mute flag of the skid
 * sound. Each step lets an enabled bot driver set that flag, starts trails when the sound turns
 * from muted to audible, then detaches trails whose wheel has lost the ground, and stores the flag
 * last for the next step. Grp_Wheels and listCurrentTrail run in parallel, so one index means the
 * same wheel in both.
 */
#include "vehicle/VKZ_Skid.hpp"
#include <algorithm>
#include "ai/CarAI.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// A descendant of `t` (active or not) with that name.
GameObject* findDescendant(const Transform& t, const std::string& name) {
    // Depth first: a child's whole subtree is searched before its next sibling, and the first
    // match wins. The start transform itself is not tested.
    for (Transform* c : t.children()) {
        if (c->gameObject().name == name) return &c->gameObject();
        if (GameObject* g = findDescendant(*c, name)) return g;
    }
    return nullptr;
}

bool groundBelow(const GameObject& from, float length, int layers) {
    const Transform& t = from.transform;
    return Physics::raycast(t.position(), -t.up(), length, layers);
}
} // namespace

void VKZ_Skid::onStart() {
    shown_ = Renderer::drawing();
    if (!Auto) return;
    if (GameObject* skid = findDescendant(transform(), "a_Skid")) carSkidSound = skid->get<AudioSource>();
    if (GameObject* front = findDescendant(transform(), "Front_Ray_SlowCar")) Front_Ray = front;
    carController = gameObject().get<CarController>();
    carAI = gameObject().get<CarAI>();
    CarController* car = carController.get();
    if (!car) return;
    // A missing pivot or parent still adds an empty slot, which keeps the two lists equal in
    // length.
    for (const Ref<GameObject>& pivot : car->Wheel_X_Rotate) {
        Transform* parent = pivot ? pivot->transform.parent() : nullptr;
        Grp_Wheels.emplace_back(parent ? &parent->gameObject() : nullptr);
        listCurrentTrail.emplace_back();
    }
    rayDistance = car->SpringHeight;
}

bool VKZ_Skid::anyTrail() const {
    return std::any_of(listCurrentTrail.begin(), listCurrentTrail.end(), [](const Ref<GameObject>& t) { return bool(t); });
}

void VKZ_Skid::onStep() {
    AudioSource* sound = carSkidSound.get();
    if (!sound) return;
    if (CarAI* ai = carAI.get(); ai && ai->enabled) {
        if (ai->b_Impact && sound->mute)
            sound->mute = false;
        else if (!ai->b_Impact && !sound->mute)
            sound->mute = true;
    }
    // True only in the step where the sound becomes audible. The flag starts out false, so a sound
    // that is audible from the first step lays nothing until it has been muted once.
    if (shown_ && !sound->mute && lastFrameSkid) startTrails();

    // The rays only decide whether a trail stays under its wheel: without one they are skipped.
    if (anyTrail()) {
        const CarController* car = carController.get();
        // A car on its way to a respawn leaves no marks across the track.
        const bool playing = !sound->mute && !(car && car->b_CarIsRespawning);
        // What the wheels ride on; the car's own colliders reach down around the wheels.
        const int layers = car ? car->myLayerMask : Physics::kDefaultRaycastLayers;
        const GameObject* front = Front_Ray.get();
        // A car without a front probe counts as grounded in front. With one, losing the ground
        // there ends the trails of all wheels, even those still touching.
        const bool frontOnGround = playing && (!front || groundBelow(*front, rayDistance, layers));
        for (std::size_t i = 0; i < listCurrentTrail.size(); ++i) {
            if (!listCurrentTrail[i]) continue;
            const GameObject* wheel = i < Grp_Wheels.size() ? Grp_Wheels[i].get() : nullptr;
            if (!frontOnGround || !wheel || !groundBelow(*wheel, rayDistance, layers)) leaveTrail(i);
        }
    }
    lastFrameSkid = sound->mute;
}

void VKZ_Skid::startTrails() {
    if (!ObjTrail) return;
    Scene& scene = gameObject().scene();
    for (std::size_t i = 0; i < Grp_Wheels.size() && i < listCurrentTrail.size(); ++i) {
        GameObject* wheel = Grp_Wheels[i].get();
        if (!wheel) continue;
        // A trail still hanging here is let go first; overwriting the slot would lose the only
        // reference that later detaches it.
        if (listCurrentTrail[i]) leaveTrail(i);
        GameObject& trail = scene.instantiate(ObjTrail, &wheel->transform);
        // With a template height of 0, a ray of 0.3 and an offset of 0.16 the trail sits at -0.14,
        // which is 0.16 above the ray's end.
        trail.transform.localPosition = Vec3{0, trail.transform.localPosition.y - rayDistance + OffsetYPosition, 0};
        listCurrentTrail[i] = &trail;
    }
}

void VKZ_Skid::leaveTrail(std::size_t wheel) {
    GameObject* trail = listCurrentTrail[wheel].get();
    listCurrentTrail[wheel].reset();
    if (!trail) return;
    // Detached from the wheel, or the mark would travel on with the car.
    trail->transform.setParent(nullptr);
    // The mark fades where it lies; the object goes once its last particle has.
    float fade = 0;
    if (auto* marks = trail->get<ParticleSystem>()) {
        marks->stop();
        fade = marks->lifetime.y;
    }
    gameObject().scene().destroy(trail, fade);
}
