#pragma once
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Rigidbody;

/// Spins a physics body about its own z axis at `rotfloat` degrees per second, through the
/// body so that what it meets is pushed (the rate holds at any frame rate).
class Rotator : public Component {
public:
    float rotfloat = -100;
    Vec3 m_EulerAngleVelocity{0};
    Ref<Rigidbody> rb;

    void onStart() override;
    void onStep() override;
};
