/*
 * Turns a collision between two cars into a short loss of grip and a push, and tracks when a
 * player's car counts as ramming. onFrame fills the gauges and opens the window; the struck car's
 * own component reads that flag from the other car in onCollisionBegin to pick the stronger or
 * weaker hit. That handler zeroes the grip values and starts recovery, which puts grip back after
 * the chosen time.
 */
#include "vehicle/impact.hpp"
#include "ai/CarAI.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "race/championshipM.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/VKZ_Skid.hpp"

namespace {
// One strength of hit: speed change of the push, length of the grip loss, and volume of the sound.
struct Hit {
    float power, seconds, volume;
};
constexpr Hit kSmall{0.5f, 0.25f, 0.05f};
constexpr Hit kBig{0.75f, 1.0f, 0.1f};
} // namespace

void impact::onStart() {
    if (!carControl) carControl = gameObject().getInParent<CarController>();
    if (!audioSource) {
        if (CarController* car = carControl.get(); car && car->obj_CarImpact_Sound)
            audioSource = car->obj_CarImpact_Sound;
        else
            audioSource = gameObject().get<AudioSource>();
    }
    // Skid marks can be switched off for every car at once, on the championship manager.
    if (const championshipM* m = championshipM::instance.get(); m && !m->b_GlobalSkidMark)
        if (CarController* car = carControl.get())
            if (VKZ_Skid* skid = car->gameObject().get<VKZ_Skid>()) gameObject().scene().destroy(skid);
}

void impact::onFrame() {
    // Repeated until a driver is found enabled, so one that is switched on after the start is
    // still recognised.
    if (!carAI)
        if (CarAI* ai = gameObject().get<CarAI>(); ai && ai->enabled) carAI = ai;
    if (carAI) return; // bots never open a ramming window
    CarController* car = carControl.get();
    Rigidbody* rb = car ? car->rb.get() : nullptr;
    if (!rb || Math::magnitude(rb->velocity()) < car->MaxSpeed) {
        BigImpactGauge = 0;
        TurnGauge = 0;
        b_CheckBigImpactStep_One = false;
        return;
    }
    // TurnGauge is left as it is; only falling below MaxSpeed clears it. Steering for 0.2 s of the
    // 0.5 s allowance therefore leaves 0.3 s for later turns within the same stretch at full
    // speed.
    auto close = [this] {
        b_CheckBigImpactStep_One = b_CheckBigImpactStep_Two = false;
        BigImpactGauge = 0;
    };
    BigImpactGauge = Math::approach(BigImpactGauge, TimeToEnableBigImpact, Time::frame());
    // Step one stays set once reached, so the code below keeps running until the window closes or
    // speed drops.
    if (BigImpactGauge >= TimeToEnableBigImpact)
        b_CheckBigImpactStep_One = true;
    else if (!b_CheckBigImpactStep_One)
        return;
    if (car->turnDirection != 0) {
        b_CheckBigImpactStep_Two = true;
        TurnGauge = Math::approach(TurnGauge, TimeToTurnBeforeImpact, Time::frame());
        if (TurnGauge >= TimeToTurnBeforeImpact) close();
    } else if (TurnGauge != 0) {
        close();
    }
}

void impact::onCollisionBegin(const Collision& collision) {
    CarController* car = carControl.get();
    GameObject* other = collision.gameObject;
    // A car still recovering ignores further hits, so losses of grip do not add up.
    if (!car || car->b_AccelerationImpact || !other || !other->compareTag("Car")) return;
    if (CarAI* ai = carAI.get()) ai->b_Impact = true;
    car->BrakeForce = 0;
    car->Coeff = 0;
    car->CoeffZ = 0;

    const CarController* otherCar = other->getInParent<CarController>();
    const impact* rammer = other->getInParent<impact>();
    const bool otherIsBot = otherCar && otherCar->b_AutoAcceleration;
    // The big hit needs a player's car with its window open; a hit by a bot is small whatever its
    // flags say.
    const Hit& hit = !otherIsBot && rammer && rammer->b_CheckBigImpactStep_Two ? kBig : kSmall;
    power = hit.power;
    timerDisableAccelerationAndRotation = hit.seconds;

    if (AudioSource* sound = audioSource.get()) sound->setVolume(hit.volume);
    if (Rigidbody* rb = car->rb.get()) {
        const Vec3 v = rb->velocity();
        const float speed = Math::magnitude(v);
        // A car at rest has no direction to be pushed back along.
        if (speed > 1e-4f) rb->addForceAtPosition(-(v / speed) * power, rb->position(), ForceMode::VelocityChange);
    }
    if (AudioSource* sound = audioSource.get()) sound->play();
    startRoutine(kRecovery, recovery());
}

Routine impact::recovery() {
    CarController& car = *carControl;
    car.b_AccelerationImpact = true;
    for (float t = 0; t < timerDisableAccelerationAndRotation;) {
        co_await nextFrame();
        // Paused frames do not count, so the grip loss keeps its full length in race time.
        if (!car.b_Pause) t += Time::frame();
    }
    car.b_AccelerationImpact = false;
    if (CarAI* ai = carAI.get()) ai->b_Impact = false;
    car.BrakeForce = 35;
    car.Coeff = 0.2f;
    car.CoeffZ = 1.5f;
    // A fixed grip does not fit every ground: the next surface check gives the ground's own
    // values back (-1 matches no entry, so the check copies whatever lies under the car).
    if (car.gripSurface) car.LastSuface = -1;
}
