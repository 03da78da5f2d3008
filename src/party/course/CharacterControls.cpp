/*
 * Turns axis input into velocity changes of a rigid body. Each frame stores the wanted direction
 * and the slide flag; each physics step uses them for ground or air movement and then adds gravity
 * by hand. HitPlayer suspends that control: while canMove is false the step holds the body at
 * pushDir times pushForce, and the Decrease routine lowers pushForce until it hands control back.
 */
#include "party/course/CharacterControls.hpp"
#include <cmath>
#include "platform/core/Time.hpp"
#include "input/BindingKey.hpp"
#include "input/InputDefaults.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Display.hpp"
#include "platform/system/Prefs.hpp"

namespace {
constexpr float kGroundRayMargin = 0.1f;
constexpr float kSlideNudge = 0.15f;
constexpr float kBrake = 1.1f;
} // namespace

void CharacterControls::onCreate() {
    rb = gameObject().get<Rigidbody>();
    if (rb) {
        rb->freezeRotation(true);
        // onStep applies this class's own gravity, so the engine's would come on top of it.
        rb->useGravity = false;
    }
    // The starting place serves as the checkpoint until another one is stored.
    checkPoint = transform().position();
    Display::setCursorVisible(false);
}

void CharacterControls::onStart() {
    if (auto* c = gameObject().get<Collider>()) distToGround = c->bounds().extents.y;
    respawnKey_ = respawnBinding(false);
    respawnButton_ = respawnBinding(true);
}

void CharacterControls::onDestroy() {
    // The menus that follow the course are driven by the pointer too.
    Display::setCursorVisible(true);
}

bool CharacterControls::groundRay(GameObject** hitObject) const {
    RaycastHit hit;
    if (!Physics::raycast(transform().position(), -Math::Up, distToGround + kGroundRayMargin, Physics::kDefaultRaycastLayers, &hit))
        return false;
    if (hitObject) *hitObject = hit.gameObject;
    return true;
}

bool CharacterControls::IsGrounded() const { return groundRay(nullptr); }

// From v² = 2gh: a height of 2 under gravity 10 gives the root of 40, about 6.3 units/s.
float CharacterControls::CalculateJumpVerticalSpeed() const { return std::sqrt(2 * jumpHeight * gravity); }

void CharacterControls::onFrame() {
    const float h = Input::getAxis("Horizontal");
    const float v = Input::getAxis("Vertical");
    const Transform& view = cam ? cam->transform : transform();
    // Normalizing keeps diagonal input from being faster than straight input.
    moveDir = Math::normalized(v * view.forward() + h * view.right());
    GameObject* ground = nullptr;
    // The flag changes only when the ray hits something, so a character leaving a slide keeps the
    // slide handling in the air until it is over other ground.
    if (groundRay(&ground) && ground) slide = ground->compareTag("Slide");
    if (Input::getKeyDown(respawnKey_) || Input::getKeyDown(respawnButton_)) LoadCheckPoint();
}

std::string CharacterControls::respawnBinding(bool pad) {
    const auto device = pad ? BindingKey::kPad : BindingKey::kDesktop;
    return Prefs::getString(BindingKey::make(1, device, BindingKey::RespawnAction),
                            InputDefaults::builtIn(1, pad, BindingKey::RespawnAction, InputDefaults::Writer::RaceScene));
}

Vec3 CharacterControls::clampedChange(const Vec3& target, const Vec3& v) const {
    Vec3 change = target - v;
    // The clamp works on x and z separately, and the vertical part is dropped so that steering
    // leaves jumps and falls alone.
    change.x = std::clamp(change.x, -maxVelocityChange, maxVelocityChange);
    change.z = std::clamp(change.z, -maxVelocityChange, maxVelocityChange);
    change.y = 0;
    return change;
}

void CharacterControls::moveGrounded(Rigidbody& body) {
    Vec3 target = moveDir * speed;
    const Vec3 v = body.velocity();
    if (Math::magnitude(target) < Math::magnitude(v)) {
        // Faster than the input asks (after a push): braked step by step.
        target = v;
        // With target equal to v the change below is zero, so off a slide this branch only brakes:
        // 10 units/s becomes 9.09, then 8.26.
        body.setVelocity(v / kBrake);
    }
    const Vec3 change = clampedChange(target, v);
    // The speed is read again because the braking may have lowered it; at or above the cap no push
    // is added.
    if (Math::magnitude(body.velocity()) < speed)
        body.addForce(slide ? moveDir * kSlideNudge : change, ForceMode::VelocityChange);
    if (IsGrounded() && Input::getButton("Jump")) {
        const float jump = CalculateJumpVerticalSpeed();
        // The ground ray still hits for a step or two after take-off: one sound a jump.
        if (voice && v.y < jump * 0.5f) voice->playOneShot(AudioClip::named("click"));
        // Uses the velocity read before the braking, so a jump keeps the horizontal speed the step
        // began with.
        body.setVelocity({v.x, jump, v.z});
    }
}

void CharacterControls::moveAirborne(Rigidbody& body) {
    // On a slide the character gets only small nudges below the speed cap, and the early return
    // also skips the fall speed cap.
    if (slide) {
        if (Math::magnitude(body.velocity()) < speed) body.addForce(moveDir * kSlideNudge, ForceMode::VelocityChange);
        return;
    }
    const Vec3 v = body.velocity();
    const Vec3 target{moveDir.x * airVelocity, v.y, moveDir.z * airVelocity};
    body.addForce(clampedChange(target, v), ForceMode::VelocityChange);
    if (v.y < -maxFallSpeed) body.setVelocity({v.x, -maxFallSpeed, v.z});
}

void CharacterControls::onStep() {
    if (!rb) return;
    Rigidbody& body = *rb;
    if (!canMove) {
        // Setting the velocity anew each step discards input and whatever fall speed gravity has
        // added since the last step.
        body.setVelocity(pushDir * pushForce);
    } else {
        if (moveDir.x != 0 || moveDir.z != 0) {
            Vec3 d{moveDir.x, 0, moveDir.z};
            // A direction that is almost vertical gives lookRotation nothing to face, so the
            // current heading stands in.
            if (Math::magnitude(d) < 1e-5f) d = transform().forward();
            body.moveRotation(Math::slerp(transform().rotation(), Math::lookRotation(d), Time::step() * rotateSpeed));
        }
        if (IsGrounded())
            moveGrounded(body);
        else
            moveAirborne(body);
    }
    // Multiplying by the mass makes the acceleration the same for light and heavy bodies.
    body.addForce({0, -gravity * body.mass, 0});
}

void CharacterControls::HitPlayer(const Vec3& velocityF, float time) {
    if (rb) rb->setVelocity(velocityF);
    // Speed and direction are kept apart so that Decrease can wear down the speed without turning
    // the push.
    pushForce = Math::magnitude(velocityF);
    pushDir = Math::normalized(velocityF);
    if (voice) voice->playOneShot(AudioClip::impact());
    startRoutine("Decrease", Decrease(pushForce, time));
}

Routine CharacterControls::Decrease(float value, float duration) {
    if (isStuned) wasStuned = true;
    canMove = false;
    isStuned = true;
    float elapsed = 0;
    // Spreads the loss over the whole stun: a push of 10 over 0.5 s loses 20 per second and ends
    // near zero. A duration of zero skips the loop, and the test avoids dividing by it.
    const float rate = duration > 0 ? value / duration : value;
    while (elapsed < duration) {
        co_await nextFrame();
        const float dt = Time::frame();
        // On a slide the push keeps its full speed until the stun ends.
        if (!slide) pushForce = std::max(0.0f, pushForce - dt * rate);
        if (rb) rb->addForce({0, -gravity * rb->mass, 0});
        elapsed += dt;
    }
    // When two pushes overlap, the routine that ends first only clears the mark, leaving the stun
    // for the other to end.
    if (wasStuned) {
        wasStuned = false;
    } else {
        canMove = true;
        isStuned = false;
    }
}

void CharacterControls::LoadCheckPoint() {
    transform().setPosition(checkPoint);
    // A fall caught by a kill zone must not carry its speed onto the checkpoint.
    if (rb) rb->setVelocity(Vec3{0});
}
