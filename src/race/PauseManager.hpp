#pragma once
#include "platform/scene/Component.hpp"

/// The race pause toggle on "PauseManager": each call flips the pause of the countdown,
/// the race manager, every car and bot, every chase camera, the particle effects and
/// the lap counter. The state lives in each component's own flag.
class PauseManager : public Component {
public:
    void PauseGame();
};
