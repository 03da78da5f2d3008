#pragma once
#include "platform/scene/Subsystem.hpp"

/// Moves every enabled animation and animator on by frame time, after the routines of
/// the frame and before onLateFrame (cameras that follow an animated object see it placed).
class AnimationSystem : public Subsystem {
public:
    void afterFrame(float frameSeconds) override;
};
