#pragma once
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

/// A bumper for cars ("Car"): shoves the car to this object's left and spins it.
class Bounce2 : public Component {
public:
    float force = 10;
    float stunTime = 0.5f; ///< kept with the bumper's data; cars are not stunned
    Vec3 hitDir{0};

    void onCollisionBegin(const Collision& collision) override;
};
