#pragma once
#include "platform/input/Input.hpp"
#include "platform/scene/Subsystem.hpp"

/// Polls the input backend at the start of every frame. Ask for it before any other
/// service, so that the UI and the components see this frame's keys.
class InputSystem : public Subsystem {
public:
    void beginFrame(double frameSeconds) override { Input::beginFrame(frameSeconds); }
};
