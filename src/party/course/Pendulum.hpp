#pragma once
#include "platform/scene/Component.hpp"

/// Swings its object about the local z axis: `limit` × sin(game time + phase) degrees.
class Pendulum : public Component {
public:
    float speed = 1.5f;       ///< scales the random phase only
    float limit = 75;         ///< degrees
    bool randomStart = false; ///< a random phase; otherwise every pendulum swings in step
    float random = 0;

    void onCreate() override;
    void onFrame() override;
};
