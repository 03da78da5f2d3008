#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Animator;
class Image;
class Text;

/// Gold display of a party level: the coin counter and its collect animation.
class goldmanager : public Component {
public:
    Ref<Text> goldtext;
    Ref<Image> goldimage;
    Ref<Animator> goldanimator;

    /// Plays the coin icon's collect animation.
    void goldanim();
};
