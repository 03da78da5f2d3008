/*
 * Takes a car out of play and brings it back at a given pose, as a coroutine spread over many
 * frames. RepawnInitialization freezes and strips the car with DeactivateCar, queues in
 * respawnOrder, glides the transform, waits for room and hands the car back with ActivateCar.
 * b_CarIsRespawning is up from the first step until the last wait is over, and b_Pause holds every
 * timed stage still. FindClosestCheckpoint stands apart: the sequence takes its spot and facing as
 * arguments.
 */
#include "vehicle/CarRespawn.hpp"
#include <cmath>
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/respawnOrder.hpp"

namespace {
void setActive(const Ref<GameObject>& o, bool active) {
    if (GameObject* g = o.get()) g->setActive(active);
}

/// Waits `s` seconds of race time: the clock stands still while the car is paused.
Routine raceSeconds(const CarController& car, float s) {
    // Time is added after each frame, so the wait ends on the first frame at or past `s`: with s =
    // 1 and frames of 0.4 it ends after three, at 1.2.
    float t = 0;
    while (t < s) {
        co_await nextFrame();
        if (!car.b_Pause) t += Time::frame();
    }
}
} // namespace

void CarRespawn::DeactivateCar(CarController& car) {
    // Kinematic comes first, so gravity cannot pull the body down once its colliders are gone.
    if (Rigidbody* rb = car.rb.get()) rb->setKinematic(true);
    for (const Ref<GameObject>& wheel : car.RayCastWheels) setActive(wheel, false);
    for (const Ref<GameObject>* part : {&car.Capsule_Rear, &car.Capsule_Front, &car.BodyCollider, &car.Grp_BodyPlusBlobShadow})
        setActive(*part, false);
    if (Collider* box = car.ColliderCarOnBack.get()) box->enabled = false;
}

void CarRespawn::ActivateCar(CarController& car) {
    for (const Ref<GameObject>& wheel : car.RayCastWheels) setActive(wheel, true);
    for (const Ref<GameObject>* part : {&car.Capsule_Rear, &car.Capsule_Front, &car.BodyCollider, &car.Grp_BodyPlusBlobShadow})
        setActive(*part, true);
    if (Collider* box = car.ColliderCarOnBack.get()) box->enabled = true;
    // A paused car stays frozen; resuming gives it back its (zero) velocity.
    if (Rigidbody* rb = car.rb.get(); rb && !car.b_Pause) rb->setKinematic(false);
}

GameObject* CarRespawn::FindClosestCheckpoint(const CarController& car) {
    const CarPathFollow* route = car.carPathFollow.get();
    if (!route) route = car.gameObject().get<CarPathFollow>();
    const GameObject* target = route ? route->target.get() : nullptr;
    const Vec3 from = target ? target->transform.position() : car.transform().position();
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (GameObject* checkpoint : car.gameObject().scene().findAllWithTag("Checkpoint")) {
        const Vec3 d = checkpoint->transform.position() - from;
        // Squared distances rank like real ones, so no root is needed: 3 and 4 units compare as 9
        // and 16.
        const float squared = Math::dot(d, d);
        if (!best || squared < bestDistance) {
            best = checkpoint;
            bestDistance = squared;
        }
    }
    return best;
}

bool CarRespawn::OtherCarOnTheSpot(const CarController& car) {
    const Transform& at = car.transform();
    // The box sits at the car's present pose, so the answer is about the checkpoint only once the
    // glide has arrived. The car's own colliders can turn up too, hence the owner comparison.
    for (Collider* c : Physics::overlapBox(at.position(), kClearBox, at.rotation())) {
        GameObject& other = c->gameObject();
        if (other.compareTag("Car") && other.getInParent<CarController>() != &car) return true;
    }
    return false;
}

Routine CarRespawn::RepawnInitialization(CarController& car, Vec3 spot, Quat facing, int checkpoint) {
    car.b_CarIsRespawning = true;
    if (car.b_AutoAcceleration)
        if (CarAI* ai = car.carAI.get()) {
            // The bot drives forward afterwards, whatever its watchdog was doing.
            ai->StopCo();
            ai->b_endBackward = false;
            ai->CarMoveForward = true;
        }
    DeactivateCar(car);
    Scene& scene = car.gameObject().scene();
    Transform& body = car.transform();
    Ref<GameObject> cloud;
    if (car.RespawnCloud) cloud = &scene.instantiate(car.RespawnCloud, body.position(), Math::Identity);

    const Vec3 P = spot + Vec3{0, kDropHeight, 0};
    Ref<respawnOrder> slots = car.respawnManager;
    if (respawnOrder* s = slots.get()) {
        // The car must be queued before AllowToMove is polled. `slots` is tested again on every
        // frame, so a manager that goes away ends the wait instead of blocking it.
        s->AddCar(car, checkpoint);
        while (slots && (!slots->AllowToMove(car) || car.b_Pause)) co_await nextFrame();
    }
    co_await raceSeconds(car, 1);

    // Eased glide: slow start, full speed on arrival.
    const Vec3 fromPosition = body.position();
    // The starting pose is read after the waits, right before the glide uses it.
    const Quat fromRotation = body.rotation();
    for (float t = 0; t < 1;) {
        co_await nextFrame();
        if (car.b_Pause) continue;
        t = Math::approach(t, 1, Time::frame());
        // At t = 0.5 this gives about 0.29, so under a third of the way is done at half time; t is
        // clamped to 1, which puts the car on P.
        const float f = 1 - std::cos(t * Math::PI / 2);
        body.setPositionAndRotation(Math::lerp(fromPosition, P, f), Math::slerp(fromRotation, facing, f));
    }
    if (GameObject* c = cloud.get()) scene.destroy(c);

    // A pause keeps the loop going even when the spot is clear, and paused frames do not use up
    // the patience.
    for (float waited = 0; car.b_Pause || (waited < kClearPatience && OtherCarOnTheSpot(car));) {
        co_await nextFrame();
        if (!car.b_Pause) waited += Time::frame();
    }
    // The place in the queue is held through the glide and the clearance wait, and given up just
    // before the car is solid again.
    if (respawnOrder* s = slots.get()) s->RemoveCar(car);
    ActivateCar(car);
    co_await nextFrame();
    // A car without auto acceleration keeps the respawning flag for one more second of race time;
    // a bot loses it after a single frame.
    if (!car.b_AutoAcceleration) co_await raceSeconds(car, 1);
    car.timerBeforeRespawn = 0;
    car.b_CarIsRespawning = false;
    // A pause during the last second froze the body for good while the flag was up.
    if (Rigidbody* rb = car.rb.get(); rb && rb->isKinematic() && !car.b_Pause) rb->setKinematic(false);
}
