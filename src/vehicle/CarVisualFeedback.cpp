/*
 * Turns steering, speed and wheel contact into mesh movement and engine sound, without writing the
 * body's velocity. Roll, front wheel angle and pitch ease from the value left by the last call, at
 * a rate scaled by the step time `h`, so they need calling every step to settle. placeWheel and
 * relaxWheel are the hit and miss cases for one pivot and set its position, while frontWheelAngle
 * sets the rotation of the first two pivots.
 */
#include "vehicle/CarVisualFeedback.hpp"
#include <cmath>
#include "ai/CarAI.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "vehicle/CarController.hpp"

void CarVisualFeedback::bodyRoll(CarController& car, float h) {
    const bool bot = car.b_AutoAcceleration;
    const float speed = car.rb ? Math::magnitude(car.rb->velocity()) : 0.0f;
    float target = 0;
    if (speed > 0.2f && car.turnDirection != 0) {
        // Rolls away from the turn: steering right leans the body left (negative roll).
        const float side = car.turnDirection == 1 ? -1.0f : 1.0f;
        // A bot leans only when its steering angle is beyond 10 either way, so small corrections
        // leave the body level.
        if (!bot)
            target = side * car.BodyRotationValue;
        else if (car.carAI && std::abs(car.carAI->angle) > 10)
            target = side * (car.BodyRotationValue + 2);
    }
    // With h = 0.02 the roll moves by up to 2 per step for a player but 0.2 for a bot.
    car.tmpFakeBodyRotation = Math::approach(car.tmpFakeBodyRotation, target, (bot ? 10.0f : 100.0f) * h);
    if (GameObject* body = car.Grp_BodyPlusBlobShadow.get()) {
        const Vec3 e = body->transform.localEulerAngles();
        body->transform.setLocalEulerAngles({e.x, e.y, car.tmpFakeBodyRotation});
    }
}

void CarVisualFeedback::placeWheel(CarController& car, int i, const RaycastHit& hit, float h) {
    if (i >= static_cast<int>(car.Wheel_X_Rotate.size())) return;
    GameObject* pivot = car.Wheel_X_Rotate[i].get();
    if (!pivot) return;
    Transform& p = pivot->transform;
    // Ground this close pushes the wheel fully up; local height 0 is the top of its travel, which
    // the clamp further down enforces too.
    if (hit.distance <= 0.1f) {
        p.localPosition = Vec3{0};
        return;
    }
    const float offset = i < 2 ? car.offsetWheelFront : car.offsetWheelRear;
    const Vec3 world = p.position();
    p.setPosition({world.x, hit.point.y - 0.03f + offset, world.z});
    // Moving the pivot along world height shifts it sideways in a tilted car's local space, so
    // local x and z are zeroed again.
    p.localPosition = Vec3{0, p.localPosition.y, 0};
    if (p.localPosition.y > 0) p.localPosition = Vec3{0};
    const float rest = i < static_cast<int>(car.Wheel_X_RefLocalPosition.size()) ? car.Wheel_X_RefLocalPosition[i] : 0.0f;
    // A wheel at or below rest is lifted toward it by at most `h`: with rest -0.2, height -0.25
    // and h = 0.02 it ends at -0.23.
    if (p.localPosition.y <= rest) p.localPosition = Vec3{0, Math::approach(p.localPosition.y, rest, h), 0};
}

void CarVisualFeedback::relaxWheel(CarController& car, int i, float h) {
    if (i >= static_cast<int>(car.Wheel_X_Rotate.size())) return;
    GameObject* pivot = car.Wheel_X_Rotate[i].get();
    if (!pivot) return;
    const float rest = i < static_cast<int>(car.Wheel_X_RefLocalPosition.size()) ? car.Wheel_X_RefLocalPosition[i] : 0.0f;
    pivot->transform.localPosition = Vec3{0, Math::approach(pivot->transform.localPosition.y, rest, h), 0};
}

void CarVisualFeedback::frontWheelAngle(CarController& car, float h) {
    if (car.tmpAngle.size() < 2) return;
    // Only the sign of btn_Rotation counts. At 100 per second, going from straight to the full 20
    // takes 0.2 s, and both front wheels share the one stored angle.
    const float target = car.btn_Rotation > 0 ? 20.0f : car.btn_Rotation < 0 ? -20.0f : 0.0f;
    car.tmpAngle[1] = Math::approach(car.tmpAngle[1], target, 100 * h);
    for (std::size_t i = 0; i < 2 && i < car.Wheel_X_Rotate.size(); ++i)
        if (GameObject* pivot = car.Wheel_X_Rotate[i].get()) pivot->transform.setLocalEulerAngles({0, car.tmpAngle[1], 0});
}

void CarVisualFeedback::enginePitch(CarController& car, bool grounded, float speed, float h) {
    AudioSource* engine = car.audio_.get();
    if (!engine) return;
    // A cap at or below zero would divide by zero; such a car revs at idle.
    const float cap = car.speedCap();
    // 0.5 is the idle pitch, used in the air and as the base on the ground. With MaxAudioPitch
    // 1.5, half the cap gives 0.5 * 1.5 + 0.5 = 1.25. While b_CountdownActivate is set, the
    // throttle input drives the pitch instead of the speed.
    float target = 0.5f;
    if (grounded && cap > 0) {
        if (!car.b_CountdownActivate)
            target = speed * car.MaxAudioPitch / cap + 0.5f;
        else if (car.Input_Acceleration >= 0)
            target = car.Input_Acceleration * car.MaxAudioPitch * car.MaxSpeed / cap + 0.5f;
    }
    engine->setPitch(Math::approach(engine->pitch(), target, h));
}

void CarVisualFeedback::wheelSpin(CarController& car, float forward, float h) {
    // The meshes of the two sides are mirrored, so they spin with alternating signs.
    static constexpr float kSide[4] = {1, -1, 1, -1};
    // A forward speed of 1 with h = 0.02 turns a wheel by 20; a negative speed spins it backward.
    for (std::size_t k = 0; k < 4 && k < car.Wheel_Z_Rotate.size(); ++k)
        if (GameObject* wheel = car.Wheel_Z_Rotate[k].get())
            wheel->transform.rotate(Math::Right, kSide[k] * 1000 * forward * h, Space::Self);
}
