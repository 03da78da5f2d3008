#pragma once
#include "platform/scene/Component.hpp"

/// Turns its object slowly about the world's up axis, so a car preview resting on it shows
/// every side.
class PreviewTurntable : public Component {
public:
    float degreesPerSecond = 30;

    void onFrame() override;
};
