/*
 * Builds tweens and steps them once a frame. Each factory wraps a getter and a setter in a
 * TweenNode leaf: the capture closure fills a shared start value and the apply closure blends from
 * it to the target. The new leaf goes into running_, which owns it, while the caller gets only a
 * weak handle. afterFrame moves each node's clock on, evaluates it at that time and finally drops
 * those marked killed or completed.
 */
#include "platform/animation/Tween.hpp"
#include <algorithm>
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

Tween& Tween::get() { return Engine::current().system<Tween>(); }

TweenHandle Tween::start(std::shared_ptr<TweenNode> node) {
    TweenHandle h{node};
    // The handle has to be made first, because this move leaves node empty.
    running_.push_back(std::move(node));
    return h;
}

TweenHandle Tween::move(Transform& t, const Vec3& target, float duration) {
    Ref<GameObject> obj = &t.gameObject();
    // Capture and apply are separate function objects, so the start value lives on the heap, where
    // a write by one is seen by the other.
    auto from = std::make_shared<Vec3>(t.position());
    return get().start(TweenNode::leaf(
        &t.gameObject(), duration, [obj, from] { if (obj) *from = obj->transform.position(); },
        [obj, from, target](float e) { if (obj) obj->transform.setPosition(*from + (target - *from) * e); }));
}

TweenHandle Tween::scale(Transform& t, float target, float duration) {
    Ref<GameObject> obj = &t.gameObject();
    auto from = std::make_shared<Vec3>(t.localScale);
    const Vec3 to{target};
    return get().start(TweenNode::leaf(
        &t.gameObject(), duration, [obj, from] { if (obj) *from = obj->transform.localScale; },
        [obj, from, to](float e) { if (obj) obj->transform.localScale = *from + (to - *from) * e; }));
}

TweenHandle Tween::color(GameObject& owner, std::function<Vec4()> getter, std::function<void(Vec4)> setter,
                         const Vec4& target, float duration) {
    auto from = std::make_shared<Vec4>(0.0f);
    return get().start(TweenNode::leaf(
        &owner, duration, [from, getter] { *from = getter(); },
        [from, setter, target](float e) { setter(*from + (target - *from) * e); }));
}

TweenHandle Tween::value(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter,
                         float target, float duration) {
    auto from = std::make_shared<float>(0.0f);
    return get().start(TweenNode::leaf(
        owner, duration, [from, getter] { *from = getter(); },
        [from, setter, target](float e) { setter(*from + (target - *from) * e); }));
}

TweenHandle Tween::sequence() { return get().start(TweenNode::sequence()); }

int Tween::killAll(GameObject& target) {
    int killed = 0;
    for (auto& n : get().running_) {
        // Only the flag is set here; the node stays in running_, and in runningCount, until the
        // next afterFrame erases it.
        if (n->killed || n->completed || !n->drives(target)) continue;
        n->killed = true;
        ++killed;
    }
    return killed;
}

void Tween::detach(const std::shared_ptr<TweenNode>& node) { std::erase(running_, node); }

void Tween::afterFrame(float frameSeconds) {
    // Completion callbacks may start tweens: walk a snapshot, then drop what finished.
    const auto snapshot = running_;
    // A tween started by a callback is not in the snapshot and first runs next frame; one killed
    // by an earlier callback is still in it, but its flag skips it.
    for (const auto& n : snapshot) {
        if (n->killed || n->completed) continue;
        // Tested before the pause, so a paused tween whose object is gone is still removed.
        if (n->targetLost()) {
            n->killed = true;
            continue;
        }
        if (n->paused) continue;
        n->elapsed += frameSeconds;
        const double total = n->totalLength();
        // The cap lands the last step exactly on the end: 0.98 s plus a 0.05 s frame on a 1 s
        // tween evaluates at 1.0.
        n->evaluate(std::min(n->elapsed, total));
        if (n->elapsed >= total) {
            // Set before the callback, so the handle already reads inactive inside it and a kill
            // from there does nothing.
            n->completed = true;
            if (n->onComplete) n->onComplete();
        }
    }
    std::erase_if(running_, [](const std::shared_ptr<TweenNode>& n) { return n->killed || n->completed; });
}
