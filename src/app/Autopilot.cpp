#include "app/Autopilot.hpp"
#include <cmath>
#include "ai/CarPathFollow.hpp"
#include "input/BindingKey.hpp"
#include "platform/GameObject.hpp"
#include "platform/Prefs.hpp"
#include "platform/ScriptedInput.hpp"
#include "vehicle/CarController.hpp"

namespace {
KeyCode boundKey(int player, int action) {
    return keyFromName(Prefs::getString(BindingKey::make(player, BindingKey::kDesktop, action)));
}
} // namespace

Autopilot::Autopilot(ScriptedInput& input, CarController& car)
    : input_(input), car_(&car), follow_(car.gameObject().get<CarPathFollow>()), left_(boundKey(car.playerNumber, BindingKey::Left)),
      right_(boundKey(car.playerNumber, BindingKey::Right)), up_(boundKey(car.playerNumber, BindingKey::Acceleration)),
      down_(boundKey(car.playerNumber, BindingKey::Break)) {}

void Autopilot::hold(KeyCode key, bool down, bool& state) {
    if (key == KeyCode::None || down == state) return;
    state = down;
    if (down)
        input_.press(key);
    else
        input_.release(key);
}

void Autopilot::update() {
    CarController* car = car_.get();
    CarPathFollow* follow = follow_.get();
    GameObject* target = car && follow ? follow->target.get() : nullptr;
    if (!target) {
        hold(left_, false, leftHeld_);
        hold(right_, false, rightHeld_);
        hold(up_, false, upHeld_);
        return;
    }
    const Transform& t = car->transform();
    Vec3 forward = t.forward(), toTarget = target->transform.position() - t.position();
    forward.y = 0;
    toTarget.y = 0;
    const float error = Math::signedAngle(forward, toTarget, Math::Up); // + means the target lies to the right
    // Hysteresis: start steering beyond the dead band, let go once nearly lined up.
    const bool steering = leftHeld_ || rightHeld_;
    const float band = steering ? kSteerDeadBand * 0.5f : kSteerDeadBand;
    hold(right_, error > band, rightHeld_);
    hold(left_, error < -band, leftHeld_);
    hold(up_, std::fabs(error) < kLiftAngle, upHeld_);
    hold(down_, false, downHeld_);
}
