#pragma once
#include "platform/animation/AnimationCurve.hpp"
#include "platform/scene/Component.hpp"

/// What the looping curve props share: a clock `t` running at `speed` per second through a
/// curve of one time unit, repeated.
class CurveProp : public Component {
public:
    AnimationCurve curve;
    float t = 0;
    float speed = 0.5f; ///< curve loops per second

protected:
    /// Moves the clock on by this frame and reads the curve at its place in the loop.
    float advance();
};
