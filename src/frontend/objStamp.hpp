#pragma once
#include <memory>
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class AudioClip;
class AudioSource;

/// The stamp of the result boards: it lands enlarged with a thud and shrinks back to its
/// resting size; other screens wait for it through VKZ_CheckIfAnimationEnded.
class objStamp : public Component {
public:
    float speed = 0.5f;                     ///< scale units per second, along the straight line
    Vec3 startScale{0};                     ///< resting scale, taken at each start
    Ref<AudioSource> _Source;               ///< plays the thud (optional, with a_Boom)
    std::shared_ptr<const AudioClip> a_Boom; ///< the thud (optional, with _Source)
    Vec2 startScaleMovement{5, 5};          ///< x and y scale the stamp lands at
    bool b_WaitBeforMoving = false;         ///< 0.25 s before landing and 1 s after settling
    bool b_AnimationEnded = false;          ///< set once an animation has ended; never cleared

    /// Plays the animation from the widget's present scale (a second call while one runs
    /// makes both settle at the scale of that moment).
    void AP_LogoAnimation();
    bool VKZ_CheckIfAnimationEnded() const { return b_AnimationEnded; }

private:
    Routine AP_I_LogoAnimation();
};
