#pragma once
#include <vector>
#include "platform/core/Math.hpp"

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0}; ///< points from the other collider toward this one
    float separation = 0;
};

/// What a collision-begin hook hears: the other side and how hard they met.
struct Collision {
    Collider* collider = nullptr;       ///< the other collider
    GameObject* gameObject = nullptr;   ///< the other collider's object
    Rigidbody* rigidbody = nullptr;     ///< the other body, if any
    Vec3 relativeVelocity{0};           ///< other minus this, at first contact
    std::vector<ContactPoint> contacts;
};

struct RaycastHit {
    float distance = 0;
    Vec3 point{0};
    Vec3 normal{0};
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
};
