#include "party/LandingSpeed.hpp"
#include <algorithm>
#include <cmath>
#include "platform/core/Time.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Transform.hpp"
#include "race/Game_Manager.hpp"
#include "vehicle/CarController.hpp"

void LandingSpeed::onStep() {
    if (tracks_.empty()) {
        const Game_Manager* gm = Game_Manager::instance.get();
        if (!gm || !gm->b_initDone) return;
        for (const Ref<CarController>& car : gm->list_Cars)
            if (car) tracks_.push_back({car});
    }
    const float h = Time::step();
    for (Track& t : tracks_) follow(t, h);
}

void LandingSpeed::level(const CarController& car, Rigidbody& rb) {
    // Tipping over a hole's edge sets the car spinning: it would come down on its nose or
    // its back and lie there until the tile under it goes.
    const Vec3 up = car.transform().up();
    const Vec3 axis = Math::cross(up, Math::Up);
    const float s = Math::magnitude(axis);
    const float angle = std::atan2(s, Math::dot(up, Math::Up));
    rb.setAngularVelocity(s > 1e-4f ? axis / s * (angle * kLevelRate) : Vec3{0});
}

void LandingSpeed::follow(Track& t, float h) {
    CarController* car = t.car.get();
    Rigidbody* rb = car ? car->rb.get() : nullptr;
    if (!rb || rb->isKinematic() || car->b_CarIsRespawning) {
        t.airborne = 0;
        t.speed = 0;
        return;
    }
    const Vec3 v = rb->velocity();
    const float ground = std::hypot(v.x, v.z);
    if (car->NumberOfWheelThatTouchGround == 0) {
        t.airborne += h;
        // Falling only: a car lying on its back is the on-its-back respawn's to put right.
        if (t.airborne >= kAirborneSeconds * 0.5f && v.y < -kFallingSpeed) level(*car, *rb);
        return;
    }
    if (t.airborne >= kAirborneSeconds && ground < t.speed) {
        // Along the heading, so the grip has no sideways slide to brake.
        Vec3 forward = car->transform().forward();
        forward.y = 0;
        if (Math::magnitude(forward) > 1e-3f) {
            const float speed = std::min(t.speed, std::max(car->speedCap(), 0.0f));
            rb->setVelocity(Math::normalized(forward) * speed + Vec3{0, std::max(v.y, 0.0f), 0});
        }
    }
    t.airborne = 0;
    // What it drove at a moment ago: tipping over a hole's edge brakes it before it drops.
    t.speed = std::max(ground, t.speed - kSpeedFade * h);
}
