#pragma once
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class AudioSource;
class GameObject;
class MeshRenderer;

/// A checkpoint trigger: the character passing through it respawns at `checkPoint` from then
/// on. Its flag, if any, turns to the reached colour.
class SavePos : public Component {
public:
    Ref<GameObject> checkPoint;
    Ref<MeshRenderer> flag;
    Ref<AudioSource> sound; ///< played when first reached
    Vec4 reachedColor{0.2f, 0.9f, 0.35f, 1};
    bool reached = false;

    void onTriggerEnter(Collider& other) override;
};
