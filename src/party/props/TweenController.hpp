#pragma once
#include "platform/animation/TweenEase.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

enum class TweenType {
    MovementTwoWay = 0,
    MovementOneWay = 1,
    MovementOneWayColorChange = 2,
    MovementTwoWayWithSequence = 3,
    MovementOneWayColorChangeAndScale = 4,
};

/// A scripted prop: when first active it starts one tween or sequence towards
/// `_targetlocation` (world position) and runs it on the tween service.
class TweenController : public Component {
public:
    Vec3 _targetlocation{0};  ///< zero: the object's own position (no move)
    float _moveDuration = 1;  ///< seconds
    Ease _moveEase = Ease::Linear;
    Vec4 _targetColor{1, 1, 1, 1};
    float _scaleMultiplier = 3;
    float _colorChangeDuration = 1; ///< seconds
    TweenType _tweenType = TweenType::MovementOneWay;

    void onStart() override;
};
