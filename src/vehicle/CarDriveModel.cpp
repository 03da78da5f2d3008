/*
 * Advances one car by one physics step, in two variants that share the order of work but differ in
 * how they slide, read the surface and notice a stuck car. Input becomes smoothed throttle and
 * steering, each wheel casts a spring ray, and grip and thrust apply when at least two wheels
 * touch; turning and the speed cap follow. Velocity and the slope probe are kept in this object
 * for the one step, while state that has to last lives in CarController. Rates are given per
 * second and multiplied by the step length h_.
 */
#include "vehicle/CarDriveModel.hpp"
#include <algorithm>
#include <cmath>
#include "ai/CarAI.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CarVisualFeedback.hpp"

namespace {
const std::string kWallTag = "Wall";

// None is tested first, so an unbound action does not count as held.
bool held(KeyCode key) { return key != KeyCode::None && Input::getKey(key); }
float axis(const std::string& name) { return name.empty() ? 0.0f : Input::getAxisRaw(name); }
bool button(const std::string& name) { return !name.empty() && Input::getKey(name); }
/// Unsigned angle in degrees; 0 when either vector is nearly zero (a car at rest).
float angleOrZero(const Vec3& a, const Vec3& b) {
    return Math::magnitude(a) < 1e-4f || Math::magnitude(b) < 1e-4f ? 0.0f : Math::angle(a, b);
}
} // namespace

// v_ and lv_ are the velocity at the start of the step, in world and in body axes. Forces added
// later in the step do not show in them; speedCap() is the one place that changes v_. shown_ lets
// a run without drawing skip wheel and body visuals.
CarDriveModel::CarDriveModel(CarController& car, Variant variant) : car_(car), variant_(variant), h_(Time::step()), shown_(Renderer::drawing()) {
    if (Rigidbody* rb = car_.rb.get()) {
        v_ = rb->velocity();
        lv_ = glm::inverse(rb->rotation()) * v_;
    }
}

bool CarDriveModel::isBot() const { return car_.b_AutoAcceleration; }

void CarDriveModel::run() {
    Rigidbody* rb = car_.rb.get();
    if (!rb) return;
    // Frozen by its respawn: nothing to drive until the car is let go.
    if (car_.b_CarIsRespawning && rb->isKinematic()) return;
    const bool sliding = variant_ == Variant::Sliding;
    // A paused car takes no input and gets no forces; only its grip values are kept up.
    if (car_.b_Pause) {
        slowGrip();
        if (sliding) car_.CheckSurface();
        return;
    }
    respawnRequest();
    throttleInput();
    steeringInput();
    if (shown_) CarVisualFeedback::bodyRoll(car_, h_);

    // Both are results of springWheels() and must start clean, since the thrust, turning and stuck
    // checks below read them for this step.
    car_.NumberOfWheelThatTouchGround = 0;
    car_.StopAcceleration = false;
    springWheels();
    landingReroll();
    // With fewer than two wheels down the car gets neither grip nor thrust and keeps flying on its
    // momentum.
    if (car_.NumberOfWheelThatTouchGround >= 2) {
        gripThrustAndHold();
        if (shown_) CarVisualFeedback::frontWheelAngle(car_, h_);
        CarVisualFeedback::enginePitch(car_, true, Math::magnitude(v_), h_);
    } else {
        CarVisualFeedback::enginePitch(car_, false, Math::magnitude(v_), h_);
    }
    drivingDirection();
    centreOfMassAndTurnRamp();
    turning();
    // Comes before slowGrip() and stuckTimer() so that they judge the car by its capped speed.
    speedCap();
    slowGrip();
    if (sliding) {
        stuckTimer();
        // The slope probe looked straight under the body already: its hit names the ground.
        if (slopeProbed_)
            car_.CheckSurface(slopeGround_);
        else
            car_.CheckSurface();
    }
}

void CarDriveModel::respawnRequest() {
    CarController& c = car_;
    // The gamepad button is read for players 1 and 2 only; the key and the touch flag work for any
    // human.
    bool asked = held(c.key_Respawn) || c.b_RespawnMobile || (c.playerNumber <= 2 && button(c.Respawn));
    if (!asked || c.raceIsFinished || c.b_CountdownActivate || c.b_CarIsRespawning || isBot()) return;
    c.b_RespawnMobile = false;
    if (variant_ == Variant::First) Log::line("Respawn");
    c.RespawnTheCar();
}

void CarDriveModel::throttleInput() {
    CarController& c = car_;
    // When both actions name the same axis its sign tells them apart: below -0.5 accelerates,
    // above 0.5 brakes. On separate axes the accelerator must read exactly 1, while any positive
    // brake value counts.
    const bool separate = c.Input_Accelerator != c.Input_Break;
    bool accelerate = c.b_btn_Acce;
    bool brake = c.b_btn_Break;
    if (!isBot()) {
        const float pedal = axis(c.Input_Accelerator);
        if (separate) {
            accelerate = accelerate || pedal == 1.0f || held(c.key_Up);
            brake = brake || axis(c.Input_Break) > 0 || held(c.key_Down);
        } else {
            accelerate = accelerate || pedal < -0.5f || held(c.key_Up);
            brake = brake || pedal > 0.5f || held(c.key_Down);
        }
    }
    // The accelerator wins when both are asked. Throttle rises at 8 per second, so 0 to 1 takes an
    // eighth of a second, while braking from 1 to -1 at 4 per second takes half a second.
    if (accelerate) {
        c.Input_Acceleration = Math::approach(c.Input_Acceleration, 1, 8 * h_);
        c.b_CarAccelerate = true;
        if (separate) c.b_CarMoveForward = true;
    } else if (brake) {
        c.Input_Acceleration = Math::approach(c.Input_Acceleration, -1, 4 * h_);
        c.b_CarAccelerate = true;
        if (separate) c.b_CarMoveForward = false;
    } else {
        c.Input_Acceleration = Math::approach(c.Input_Acceleration, 0, 4 * h_);
        c.b_CarAccelerate = false;
    }
}

void CarDriveModel::steeringInput() {
    const CarController& c = car_;
    if (isBot())
        applySteer(c.b_btn_Left ? Steer::Left : c.b_btn_Right ? Steer::Right : Steer::Centre);
    else
        applySteer(humanSteer());
}

CarDriveModel::Steer CarDriveModel::humanSteer() const {
    const CarController& c = car_;
    // One axis for both sides is split by sign, left from -0.4 down and right from 0.4 up; two
    // axes each count from 0.4 up.
    const bool separate = c.Input_Left != c.Input_Right;
    const float left = axis(c.Input_Left);
    const float right = separate ? axis(c.Input_Right) : left;
    const bool leftAxis = separate ? left >= 0.4f : left <= -0.4f;
    // The direction being steered locks out the other one until the wheel has centred.
    if (c.turnDirection != 1 && (c.b_btn_Left || leftAxis || held(c.key_Left))) return Steer::Left;
    if (c.turnDirection != -1 && (c.b_btn_Right || right >= 0.4f || held(c.key_Right))) return Steer::Right;
    // Left over are no input or a press of the locked-out side. The wheel holds its place only if
    // a touch button, a deflected axis and a steering key come together; otherwise it returns to
    // centre.
    if (!c.b_btn_Left && !c.b_btn_Right) return Steer::Centre;
    if (separate ? (left == 0 && right == 0) : left == 0) return Steer::Centre;
    if (!held(c.key_Left) && !held(c.key_Right)) return Steer::Centre;
    return Steer::Hold;
}

void CarDriveModel::applySteer(Steer s) {
    CarController& c = car_;
    if (s == Steer::Hold) return;
    if (s == Steer::Centre) {
        c.btn_Rotation = Math::approach(c.btn_Rotation, 0, 5 * h_);
        c.ReachMaxRotation = Math::approach(c.ReachMaxRotation, 0, 5 * h_);
        // Cleared on the first centring step, while btn_Rotation may still be on its way to 0, so
        // either side may be steered from the next step on.
        c.turnDirection = 0;
        return;
    }
    const float sign = s == Steer::Left ? -1.0f : 1.0f;
    // The build-up picks the point on curveRotation that sets how fast the wheel turns. At the
    // default 1.5 per second it is complete after two thirds of a second.
    c.ReachMaxRotation = Math::approach(c.ReachMaxRotation, 1, h_ * (c.CarRotationSpeed + c.offsetRotationForMobile));
    // The target is exactly -1 or 1, and gripThrustAndHold() compares for equality to recognise
    // full lock.
    c.btn_Rotation = Math::approach(c.btn_Rotation, sign, 6 * h_ * c.curveRotation.evaluate(c.ReachMaxRotation));
    c.turnDirection = static_cast<int>(sign);
}

void CarDriveModel::springWheels() {
    CarController& c = car_;
    Rigidbody& rb = *c.rb;
    // Taking the shortest list keeps every index below valid, even if the scene sets up fewer rays
    // than there are slots.
    const std::size_t wheels = std::min({c.RayCastWheels.size(), c.springforce2.size(), c.damperForce2.size(),
                                         c.previous_Length2.size(), c.current_Length2.size(), c.springVelocity2.size()});
    for (std::size_t i = 0; i < wheels; ++i) {
        GameObject* origin = c.RayCastWheels[i].get();
        if (!origin) continue;
        const Transform& ray = origin->transform;
        const Vec3 from = ray.position();
        const Vec3 up = ray.up();
        RaycastHit hit;
        // A wheel without ground adds no force and keeps its last compression, so the first
        // contact after a flight measures its spring velocity against that older value.
        if (!Physics::raycast(from, -up, c.dis, c.myLayerMask, &hit)) {
            if (shown_) CarVisualFeedback::relaxWheel(c, static_cast<int>(i), h_);
            continue;
        }
        c.previous_Length2[i] = c.current_Length2[i];
        // Compression is positive when the ground is nearer than restLength: a rest length of 0.15
        // and a hit at 0.1 give 0.05. Beyond the rest length it is negative and the spring pulls.
        c.current_Length2[i] = c.restLength - hit.distance;
        c.springVelocity2[i] = (c.current_Length2[i] - c.previous_Length2[i]) / h_;
        c.springforce2[i] = c.springConstant * c.current_Length2[i];
        c.damperForce2[i] = c.damperConstant * c.springVelocity2[i];

        c.carAngle = slopeAngle();
        // Runs once for each touching wheel, so with four wheels down the blend moves four times
        // per step.
        blendSpringDirection();
        const Vec3 direction = up * c.Slide_01 + Math::Up * c.Slide_02;
        rb.addForceAtPosition(direction * (c.springforce2[i] + c.damperForce2[i]), from);

        // A wheel against a wall has already pushed with its spring, but it is not counted as
        // grounded. It also blocks thrust for this step and ends the loop, so later wheels are not
        // probed.
        if (hit.gameObject && hit.gameObject->tag == kWallTag) {
            c.StopAcceleration = true;
            break;
        }
        if (shown_) CarVisualFeedback::placeWheel(c, static_cast<int>(i), hit, h_);
        c.NumberOfWheelThatTouchGround += 1;
    }
}

// The slope under the body does not change between the wheels of one step: one probe.
float CarDriveModel::slopeAngle() {
    if (slopeProbed_) return slopeAngle_;
    slopeProbed_ = true;
    slopeAngle_ = 0;
    const Rigidbody& rb = *car_.rb;
    RaycastHit hit;
    if (Physics::raycast(rb.position(), rb.rotation() * -Math::Up, 10.0f, car_.myLayerMask, &hit)) {
        slopeGround_ = hit.gameObject;
        const Vec3 n = hit.normal;
        // World up without its part along the normal points straight uphill. Measured from world
        // down, a 30 degree slope gives 120, which is why blendSpringDirection() subtracts 90.
        const Vec3 upSlope = Math::normalized(Math::Up - Math::dot(n, Math::Up) * n);
        slopeAngle_ = angleOrZero(upSlope, -Math::Up);
    }
    return slopeAngle_;
}

void CarDriveModel::blendSpringDirection() {
    CarController& c = car_;
    const float speed = Math::magnitude(v_);
    // Without throttle at low speed the spring force leans from the wheel's up towards the world's
    // up. That takes away the sideways part of the push, which would make a standing car creep
    // along a slope.
    if (speed < 2 && c.Input_Acceleration == 0) {
        if (speed < 0.5f) {
            c.Slide_03 = Math::approach(c.Slide_03, 1, h_);
            const float k = c.curve_01.evaluate(c.Slide_03);
            c.Slide_01 = Math::approach(c.Slide_01, 0, 0.1f * h_ * k);
            c.Slide_02 = Math::approach(c.Slide_02, 1, 0.1f * h_ * k);
        } else {
            // For the 30 degree slope this is (120 - 90) / 90 = 1/3, so the weights head for 2/3
            // wheel up and 1/3 world up.
            const float slope = (c.carAngle - 90) / 90;
            c.Slide_01 = Math::approach(c.Slide_01, 1 - slope, 0.1f * h_);
            c.Slide_02 = Math::approach(c.Slide_02, slope, 0.1f * h_);
            c.Slide_03 = 0;
        }
        return;
    }
    // With throttle or speed the force returns to the wheel's own up, at 0.5 per second against
    // 0.1 on the way out, both scaled by the curve.
    c.Slide_03 = Math::approach(c.Slide_03, 1, h_);
    const float k = c.curve_01.evaluate(c.Slide_03);
    c.Slide_01 = Math::approach(c.Slide_01, 1, 0.5f * h_ * k);
    c.Slide_02 = Math::approach(c.Slide_02, 0, 0.5f * h_ * k);
}

void CarDriveModel::landingReroll() {
    CarController& c = car_;
    // A landing is a body-space fall faster than 0.2 with at least three wheels down, so this has
    // to follow springWheels(). The flag holds off another start while the routine is running.
    if (lv_.y >= -0.2f || c.NumberOfWheelThatTouchGround <= 2 || !c.b_allowRandomCarValue) return;
    if (Physics::raycast(c.rb->position(), -Math::Up, 0.3f, c.myLayerMask)) c.startAllowRandomCarValue();
}

bool CarDriveModel::driveInputHeld() const {
    const CarController& c = car_;
    // Tells whether a pedal is held now, not which way it pushes; the direction comes from the
    // sign of Input_Acceleration. Thrust therefore ends as soon as the pedal is released, although
    // the smoothed throttle is still fading.
    if (c.b_btn_Acce || c.b_btn_Break) return true;
    if (isBot()) return false;
    const bool forwardKey = held(c.key_Up) && (variant_ == Variant::Sliding || !c.b_AccelerationImpact);
    return std::abs(axis(c.Input_Accelerator)) > 0.5f || std::abs(axis(c.Input_Break)) > 0.5f || forwardKey ||
           held(c.key_Down);
}

void CarDriveModel::gripThrustAndHold() {
    CarController& c = car_;
    Rigidbody& rb = *c.rb;
    const bool sliding = variant_ == Variant::Sliding;
    const Quat rotation = rb.rotation();

    // The velocity reversed and seen in the car's axes, so each component pushes against the
    // motion along its own axis.
    const Vec3 o = glm::inverse(rotation) * -v_;
    const float side = c.CoeffZ * (sliding ? c.SlideCoeff : 1.0f);
    // Lateral grip is much stronger than longitudinal grip. With a BrakeForce of 35, drifting
    // sideways at 2 with CoeffZ 1.5 and SlideCoeff 1 gives 2 * 1.5 * 35 = 105 of resistance, and
    // rolling forward at 3 with Coeff 0.15 gives 15.75.
    rb.addRelativeForce(Vec3{o.x * side, o.y, o.z * c.Coeff} * c.BrakeForce);

    const Vec3 point = c.t_ApplyForce ? c.t_ApplyForce->transform.position() : rb.position();
    if (c.Input_Acceleration < 0)
        c.tmpmulti = Math::lerp(c.tmpmulti, 0.25f, 4 * h_);
    else if (c.Input_Acceleration > 0)
        c.tmpmulti = Math::lerp(c.tmpmulti, 1, 4 * h_);

    const bool drive = driveInputHeld();
    // If a wall blocks the thrust while the pedal is held, neither branch runs and the build-up is
    // kept; releasing the pedal resets it to 0.
    if (drive && !c.StopAcceleration) {
        c.ReachMaxRotationAcc = Math::approach(c.ReachMaxRotationAcc, 1, 2 * h_);
        if ((!c.raceIsFinished || c.b_DriveAfterFinish) && !c.b_CountdownActivate) {
            if (isBot() && c.b_MaxAccelerationAfterCountdown) {
                // The bots leave the grid at full throttle.
                c.b_MaxAccelerationAfterCountdown = false;
                c.Input_Acceleration = 1;
                c.tmpmulti = 1;
                c.CoeffZ = c.refCoeffZ_Max;
                c.ReachMaxRotationAcc = 1;
            }
            const Vec3 forward = rotation * Math::Forward;
            Vec3 direction = forward;
            // At full lock the sliding model tilts the thrust by 0.2 away from the turn, to the
            // left in a right turn, which pushes the car outwards.
            if (sliding && c.btn_Rotation == 1)
                direction = forward - 0.2f * (rotation * Math::Right);
            else if (sliding && c.btn_Rotation == -1)
                direction = forward + 0.2f * (rotation * Math::Right);
            // The sign of the throttle makes this push or pull. With Force 120 and a curve value
            // of 1, full forward gives 120 and full reverse 0.25 * 120 * -1 = -30; the sliding
            // model halves both and scales them by GripForward.
            float size = c.tmpmulti * c.Force * c.curveAcceleration.evaluate(c.ReachMaxRotationAcc) * c.Input_Acceleration;
            if (sliding) size *= c.GripForward * 0.5f;
            rb.addForceAtPosition(direction * size, point);
        }
    } else if (!drive) {
        c.ReachMaxRotationAcc = 0;
    }

    rb.addTorque(-rb.angularVelocity() * c.BrakeForce * 0.01f);

    // Steering hold: a full lock held long enough starts the slide.
    float& hold = c.tmpAngle[0];
    // At held full lock the first model lowers its lateral grip towards refCoeffZ_Min. The sliding
    // model raises the turn rate while a pedal is held, and otherwise lets the grip return to
    // refCoeffZ_Max.
    auto fullLock = [&] {
        if (!sliding)
            c.CoeffZ = Math::approach(c.CoeffZ, c.refCoeffZ_Min, 40 * h_);
        else if (drive)
            c.eulerAngleVelocity.y =
                Math::approach(c.eulerAngleVelocity.y, c.SlideEulerAngleY + c.refEulerAngleVelocity.y, 100 * h_);
        else
            c.CoeffZ = Math::approach(c.CoeffZ, c.refCoeffZ_Max, 10 * h_);
    };
    if (c.btn_Rotation == 1) {
        // The timer needs 20 / 100 = 0.2 seconds from rest here, and 20 / 70, about 0.29 seconds,
        // on the left side.
        hold = Math::approach(hold, 20, 100 * h_);
        if (hold == 20) fullLock();
    } else if (c.btn_Rotation == -1) {
        hold = Math::approach(hold, -20, 70 * h_);
        if (hold == -20) fullLock();
    } else {
        hold = Math::approach(hold, 0, 100 * h_);
        c.CoeffZ = Math::approach(c.CoeffZ, c.refCoeffZ_Max, 10 * h_);
        if (sliding) c.eulerAngleVelocity.y = Math::approach(c.eulerAngleVelocity.y, c.refEulerAngleVelocity.y, 70 * h_);
    }
}

void CarDriveModel::drivingDirection() {
    CarController& c = car_;
    const float a = angleOrZero(v_, c.rb->rotation() * Math::Forward);
    // Throttle decides the direction; without it the angle between motion and nose does. A car at
    // rest yields angle 0 and so counts as driving forward.
    if (c.Input_Acceleration > 0 || (c.Input_Acceleration == 0 && a < 90)) {
        c.DirBackward_ = Math::approach(c.DirBackward_, 1, 7 * h_);
        turnBoost_ = 1;
    } else {
        // DirBackward_ multiplies the turn in turning(), so passing through 0 to -1 reverses the
        // steering for a car that backs up.
        c.DirBackward_ = Math::approach(c.DirBackward_, -1, 3 * h_);
        // Starts from 1 on every step and does not build up: a step of 0.02 gives 1 + 6 * 0.08 =
        // 1.48.
        turnBoost_ = Math::lerp(1, 7, 4 * h_);
    }
}

void CarDriveModel::centreOfMassAndTurnRamp() {
    CarController& c = car_;
    Rigidbody& rb = *c.rb;
    const bool slow = std::abs(lv_.z) < 0.4f;
    const Vec3 wanted = slow ? Vec3{c.com.x, c.com.y, 0} : c.com;
    // Moving the centre of mass rebuilds the body's shape offsets: only on a change.
    if (rb.centerOfMass() != wanted) rb.setCenterOfMass(wanted);
    if (slow) {
        // This ramp scales the turn, so a standing car cannot spin on the spot. From full it fades
        // out in a quarter of a second.
        c.tmprotate = Math::approach(c.tmprotate, 0, 4 * h_);
        return;
    }
    c.tmprotate = Math::approach(c.tmprotate, 1, 4 * h_);
    if (shown_) CarVisualFeedback::wheelSpin(c, lv_.z, h_);
}

void CarDriveModel::turning() {
    CarController& c = car_;
    Rigidbody& rb = *c.rb;
    const bool sliding = variant_ == Variant::Sliding;
    Quat rotation = rb.rotation();
    bool turned = false;
    if (std::abs(lv_.z) > 0.1f && !c.b_CountdownActivate) {
        const float airborne = c.NumberOfWheelThatTouchGround >= 1 ? 1.0f : (isBot() ? 0.7f : 1.0f);
        const float botBoost = sliding && isBot() ? 5.0f : 1.0f;
        // With a rate of 100 degrees per second, a step of 0.02 and the other factors at 1, the
        // car turns 2 degrees in this step.
        const Vec3 angles =
            c.eulerAngleVelocity * botBoost * turnBoost_ * c.tmprotate * h_ * c.btn_Rotation * c.DirBackward_ * airborne;
        if (angles != Vec3{0}) {
            // Multiplying on the right turns the car about its own axes, so a tilted car steers in
            // its own plane.
            rotation = rotation * Math::euler(angles);
            turned = true;
        }
    }
    // Not multiplied by h_: the offset is the share of eulerAngleVelocity that is added in each
    // step.
    if (!sliding && c.offsetRotationWall != 0) {
        rotation = rotation * Math::euler(c.eulerAngleVelocity * c.offsetRotationWall);
        turned = true;
    }
    if (turned) rb.moveRotation(rotation);
}

void CarDriveModel::speedCap() {
    Rigidbody& rb = *car_.rb;
    // A cap pushed below zero by its offsets stops the car rather than reversing it.
    const float cap = std::max(car_.speedCap(), 0.0f);
    const float speed = Math::magnitude(v_);
    if (speed <= cap) return;
    // Scaling keeps the direction: (3, 0, 4) has speed 5, and a cap of 3 makes it (1.8, 0, 2.4).
    // Vertical speed counts too, so falling is limited as well. The division is sound because
    // speed is above a cap of at least 0.
    v_ = v_ / speed * cap;
    rb.setVelocity(v_);
}

void CarDriveModel::slowGrip() {
    CarController& c = car_;
    // Pulls at 40 per second against the 10 per second with which gripThrustAndHold() returns the
    // grip to refCoeffZ_Max, so a car idling with centred steering still gains its standstill
    // grip.
    if (!c.b_CarAccelerate && Math::magnitude(v_) < 0.5f)
        c.CoeffZ = Math::approach(c.CoeffZ, c.CoeffZWhenCarIsSlow, 40 * h_);
}

void CarDriveModel::stuckTimer() {
    CarController& c = car_;
    // A bot counts as stuck whenever it stands still, a human only with no wheel on the ground, so
    // a player may park. If the respawn finds no checkpoint, the full timer fails the test below 3
    // on the next step and counting starts again from 0.
    const bool counting = !c.b_Pause && !c.raceIsFinished && !c.b_CountdownActivate && !c.b_CarIsRespawning &&
                          Math::magnitude(v_) < 0.1f &&
                          c.timerBeforeRespawn < 3 && (isBot() || c.NumberOfWheelThatTouchGround == 0);
    if (!counting) {
        c.timerBeforeRespawn = 0;
        return;
    }
    c.timerBeforeRespawn = Math::approach(c.timerBeforeRespawn, 3, h_);
    if (c.timerBeforeRespawn == 3) c.RespawnTheCar();
}
