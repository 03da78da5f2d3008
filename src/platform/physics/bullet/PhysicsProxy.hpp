#pragma once

class Collider;
class Rigidbody;

/// Platform-internal: what a Bullet collision object stands for (its user pointer).
struct PhysicsProxy {
    enum class Kind {
        Body,    ///< a rigid body's compound of solid colliders
        Solid,   ///< a static collider (or a mesh under a body, which stays static)
        Trigger, ///< a trigger volume, static or carried by a body
    };
    Kind kind = Kind::Solid;
    Rigidbody* body = nullptr;    ///< the body it belongs to, if any
    Collider* collider = nullptr; ///< the collider itself (not set for Body)
};
