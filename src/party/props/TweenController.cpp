/*
 * Builds the tween chosen by _tweenType once, in onStart, and leaves the movement to the tween
 * system. Sequence steps run one after another, and moves, scaling and colour share _moveEase.
 */
#include "party/props/TweenController.hpp"
#include "platform/animation/Tween.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"

void TweenController::onStart() {
    Transform& tr = transform();
    const Vec3 startPosition = tr.position();
    // A target of exactly zero counts as not set, and the object then stays where it is.
    if (_targetlocation == Vec3{0}) _targetlocation = startPosition;
    auto move = [&](const Vec3& to) { return Tween::move(tr, to, _moveDuration).setEase(_moveEase); };
    // Without a renderer there is no material to colour: the colour step is left out.
    auto appendColor = [&](TweenHandle seq) {
        if (auto* mr = gameObject().get<MeshRenderer>())
            seq.append(mr->tweenColor(_targetColor, _colorChangeDuration).setEase(_moveEase));
    };
    switch (_tweenType) {
    case TweenType::MovementTwoWay:
        move(_targetlocation).setLoops(-1, LoopType::Yoyo);
        break;
    case TweenType::MovementOneWay:
        move(_targetlocation);
        break;
    case TweenType::MovementOneWayColorChange:
        appendColor(Tween::sequence().append(move(_targetlocation)));
        break;
    case TweenType::MovementTwoWayWithSequence:
        // One trip out and one back to the position read at the start, unlike the yoyo loop above.
        Tween::sequence().append(move(_targetlocation)).append(move(startPosition));
        break;
    case TweenType::MovementOneWayColorChangeAndScale:
        // Move, then scale over half the move's time, then colour: a _moveDuration of 2 gives 2 s
        // and 1 s before the colour starts.
        appendColor(Tween::sequence()
                        .append(move(_targetlocation))
                        .append(Tween::scale(tr, _scaleMultiplier, _moveDuration * 0.5f).setEase(_moveEase)));
        break;
    }
}
