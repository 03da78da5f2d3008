#pragma once
#include "platform/animation/AnimationCurve.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class RectTransform;

/// One scale pop of a widget: while `startAnimation`, the widget's x and y scale follow
/// the curves over 1 / `speed` seconds, then the pop ends.
class SimpleScale : public Component {
public:
    int speed = 2;
    AnimationCurve curveX, curveY;
    float tmpTime = 0;
    Ref<RectTransform> rectTransform;
    bool startAnimation = false;

    void onFrame() override;
};
