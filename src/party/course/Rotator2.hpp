#pragma once
#include "platform/scene/Component.hpp"

/// Spins its object about the local z axis, `speed` / 0.01 degrees per second.
class Rotator2 : public Component {
public:
    float speed = 3;

    void onFrame() override;
};
