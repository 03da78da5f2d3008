#pragma once
#include "platform/scene/Component.hpp"

/// Scrolls the texture of its object's material with game time (conveyors, water).
class texture_offset : public Component {
public:
    float ScrollX = 0.5f, ScrollY = 0.5f; ///< texture units per second

    void onStep() override;
};
