#pragma once
#include "platform/core/Math.hpp"

class Button;
class Scene;
class Slider;
class Transform;

/// The master-volume slider and the sound switch (a button named "Mute" whose check box
/// says whether sound is on), kept in step with "GlobalVolume" by an AudioManager beside
/// them. The options page and a race's pause page show the same pair.
struct VolumeControls {
    Slider& volume;
    Button& mute;

    static VolumeControls build(Scene& scene, Transform& parent, Vec2 anchor, Vec2 volumeAt, Vec2 muteAt, Vec2 extent);
};
