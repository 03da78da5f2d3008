#pragma once
#include "platform/scene/Component.hpp"

/// Turns its object `rotfloat` degrees about its own z axis every frame (so faster at
/// higher frame rates: a menu ornament, not a timed motion).
class sadece_rot : public Component {
public:
    float rotfloat = 0;

    void onFrame() override;
};
