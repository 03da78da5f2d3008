#pragma once
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

/// A bumper: the character ("Player") that runs into it is knocked back and stunned.
class Bounce : public Component {
public:
    float force = 10;      ///< speed of the knock-back (units/s)
    float stunTime = 0.5f; ///< seconds
    Vec3 hitDir{0};        ///< normal of the last contact with the character

    void onCollisionBegin(const Collision& collision) override;
};
