#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "platform/animation/TweenHandle.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Subsystem.hpp"

class GameObject;
class Transform;

/// The tween service: values driven over time with easing, delays, loops and sequences,
/// advanced by frame time after the frame's routines. A tween starts on the frame it is
/// made, reads its start value when it first runs (after its delay), and is killed
/// without completing once its object is destroyed.
class Tween : public Subsystem {
public:
    static Tween& get();

    /// World position of `t` to `target`.
    static TweenHandle move(Transform& t, const Vec3& target, float duration);
    /// Local scale of `t` to (s, s, s).
    static TweenHandle scale(Transform& t, float target, float duration);
    /// A colour reached through a getter and a setter (a material's, a widget's), driven
    /// for as long as `owner` lives.
    static TweenHandle color(GameObject& owner, std::function<Vec4()> get, std::function<void(Vec4)> set,
                             const Vec4& target, float duration);
    /// Any float; `owner` may be null for a value that belongs to no object.
    static TweenHandle value(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                             float target, float duration);
    /// An empty sequence to fill with append / join / insert.
    static TweenHandle sequence();

    /// Kills every running tween that drives `target` (sequences included), without completing them.
    static int killAll(GameObject& target);
    /// Running top-level tweens and sequences.
    std::size_t runningCount() const { return running_.size(); }

    void afterFrame(float frameSeconds) override;

    /// Takes a tween out of the running list (it became part of a sequence).
    void detach(const std::shared_ptr<TweenNode>& node);

private:
    TweenHandle start(std::shared_ptr<TweenNode> node);
    std::vector<std::shared_ptr<TweenNode>> running_;
};
