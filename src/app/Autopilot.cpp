/*
 * Steers a car by its heading error to the current route target, pressing and releasing keys as
 * update() runs. Each call first ends a pending respawn tap, then lets recovering() choose between
 * backing out and normal steering. Key changes go through hold(), whose flag per key must match
 * what the input backend was last told. The stuck timers advance by the frame time, so update()
 * has to run once a frame.
 */
#include "app/Autopilot.hpp"
#include <cmath>
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "input/BindingKey.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "vehicle/CarController.hpp"

namespace {
KeyCode boundKey(int player, int action) {
    return keyFromName(Prefs::getString(BindingKey::make(player, BindingKey::kDesktop, action)));
}
} // namespace

Autopilot::Autopilot(ScriptedInput& input, CarController& car)
    : input_(input), car_(&car), follow_(car.gameObject().get<CarPathFollow>()), left_(boundKey(car.playerNumber, BindingKey::Left)),
      right_(boundKey(car.playerNumber, BindingKey::Right)), up_(boundKey(car.playerNumber, BindingKey::Acceleration)),
      down_(boundKey(car.playerNumber, BindingKey::Break)),
      respawn_(boundKey(car.playerNumber, BindingKey::RespawnAction)) {}

void Autopilot::hold(KeyCode key, bool down, bool& state) {
    // An unbound key is ignored and its flag stays false. A repeated state sends nothing, so the
    // backend gets one press and one release per hold.
    if (key == KeyCode::None || down == state) return;
    state = down;
    if (down)
        input_.press(key);
    else
        input_.release(key);
}

bool Autopilot::recovering(const CarController& car) {
    const float dt = Time::frame();
    const bool driving = !car.raceIsFinished && !car.b_CountdownActivate && !car.b_CarIsRespawning && !car.b_Pause;
    const float speed = car.rb ? Math::magnitude(car.rb->velocity()) : 0.0f;
    if (reversing_ > 0) {
        reversing_ -= dt;
        return true;
    }
    if (!driving || speed > kStandingSpeed) {
        standing_ = 0;
        // Only moving while driving earns free time. A pause, countdown or respawn resets it, but
        // leaves the count of reverses as it was.
        free_ = driving ? free_ + dt : 0;
        if (free_ >= kFreeSeconds) reverses_ = 0;
        return false;
    }
    free_ = 0;
    standing_ += dt;
    if (standing_ < kStuckSeconds) return false;
    standing_ = 0;
    // Without 3 s of free driving, the first two standstills of 1.5 s raise the count to 1 and 2
    // and back out; the third makes it 3 > 2 and taps respawn instead.
    if (++reverses_ > kReversesBeforeRespawn) {
        reverses_ = 0;
        hold(respawn_, true, respawnHeld_);
        return false;
    }
    reversing_ = kReverseSeconds;
    return true;
}

void Autopilot::update() {
    CarController* car = car_.get();
    CarPathFollow* follow = follow_.get();
    GameObject* target = car && follow ? follow->target.get() : nullptr;
    // The respawn key is tapped: held for one frame.
    if (respawnHeld_) hold(respawn_, false, respawnHeld_);
    if (!target) {
        hold(left_, false, leftHeld_);
        hold(right_, false, rightHeld_);
        hold(up_, false, upHeld_);
        hold(down_, false, downHeld_);
        return;
    }
    const Transform& t = car->transform();
    Vec3 forward = t.forward(), toTarget = target->transform.position() - t.position();
    forward.y = 0;
    toTarget.y = 0;
    const float error = Math::signedAngle(forward, toTarget, Math::Up); // + means the target lies to the right
    if (recovering(*car)) {
        // Backing out with the wheels turned away from the target points the nose at it.
        hold(up_, false, upHeld_);
        hold(down_, true, downHeld_);
        hold(right_, error < 0, rightHeld_);
        hold(left_, error > 0, leftHeld_);
        return;
    }
    // Hysteresis: start steering beyond the dead band, let go once nearly lined up.
    const bool steering = leftHeld_ || rightHeld_;
    // At an error of 3 degrees a car already turning right keeps the key held, as 3 > 2, while one
    // going straight stays straight, as 3 < 4.
    const float band = steering ? kSteerDeadBand * 0.5f : kSteerDeadBand;
    hold(right_, error > band, rightHeld_);
    hold(left_, error < -band, leftHeld_);
    hold(up_, std::fabs(error) < kLiftAngle, upHeld_);
    hold(down_, false, downHeld_);
}

std::vector<std::unique_ptr<Autopilot>> Autopilot::forHumanCars(ScriptedInput& input, const std::vector<Ref<CarController>>& cars) {
    std::vector<std::unique_ptr<Autopilot>> out;
    for (const Ref<CarController>& car : cars) {
        if (!car) continue;
        const CarAI* ai = car->gameObject().get<CarAI>();
        // A car whose CarAI is disabled counts as human and gets an autopilot.
        if (ai && ai->enabled) continue;
        out.push_back(std::make_unique<Autopilot>(input, *car));
    }
    return out;
}
