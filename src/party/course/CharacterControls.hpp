#pragma once
#include <string>
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class AudioSource;
class GameObject;
class Rigidbody;

/// The running character of the obstacle course (tag "Player"): a rigid body moved by the
/// "Horizontal" and "Vertical" axes relative to the camera, with its own gravity, a jump on
/// "Jump", slide surfaces (tag "Slide"), and a stun in which an obstacle's push takes over.
class CharacterControls : public Component {
public:
    float speed = 10;             ///< ground speed and speed cap (units/s)
    float airVelocity = 8;        ///< horizontal speed in the air (units/s)
    float gravity = 10;           ///< own gravity (units/s²)
    float maxVelocityChange = 10; ///< per-step clamp of each horizontal velocity change (units/s)
    float jumpHeight = 2;         ///< units
    float maxFallSpeed = 20;      ///< fall speed cap in the air (units/s)
    float rotateSpeed = 25;       ///< turning rate factor (per second)
    Vec3 moveDir{0};              ///< wanted direction, unit length or zero
    Ref<GameObject> cam;          ///< its forward and right axes give the directions
    Ref<Rigidbody> rb;
    float distToGround = 0;       ///< half the height of the character's collider
    bool canMove = true;          ///< false while stunned
    bool isStuned = false;
    bool wasStuned = false;       ///< a second push arrived while stunned
    float pushForce = 0;          ///< speed of the current push (units/s)
    Vec3 pushDir{0};
    Vec3 checkPoint{0};           ///< where a kill zone or a respawn puts the character
    bool slide = false;           ///< standing on a surface tagged "Slide"
    Ref<AudioSource> voice;       ///< optional: a jump's and a push's sounds

    /// The ground ray (down from the centre, half the height + 0.1) hits something.
    bool IsGrounded() const;
    /// Take-off speed that climbs `jumpHeight` under `gravity` (units/s).
    float CalculateJumpVerticalSpeed() const;
    /// An obstacle's push: the character flies at `velocityF`, stunned for `time` seconds
    /// while the push wears off.
    void HitPlayer(const Vec3& velocityF, float time);
    /// Back to the last checkpoint, at rest. Player 1's "Respawn" binding calls it.
    void LoadCheckPoint();
    /// Player 1's stored "Respawn" binding of the keyboard or the pad (its default if none).
    static std::string respawnBinding(bool pad);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onStep() override;
    void onDestroy() override;

private:
    Routine Decrease(float value, float duration);
    bool groundRay(GameObject** hitObject) const;
    void moveGrounded(Rigidbody& body);
    void moveAirborne(Rigidbody& body);
    /// Velocity change toward `target`, each horizontal part clamped, no vertical part.
    Vec3 clampedChange(const Vec3& target, const Vec3& v) const;
    std::string respawnKey_, respawnButton_; ///< read once at start
};
