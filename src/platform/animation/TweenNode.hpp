#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "platform/animation/TweenEase.hpp"
#include "platform/core/Object.hpp"

class GameObject;

enum class LoopType {
    Restart, ///< every repetition starts over from the start value
    Yoyo,    ///< every repetition reverses direction
};

/// One animation of the tween service: a leaf that drives one value over a duration, or
/// a sequence of children placed on its own timeline. Nodes are evaluated at a time, not
/// stepped, so any moment (forwards, backwards, looped) gives the same values.
class TweenNode {
public:
    /// A leaf: `capture` reads the start value when the leaf is first reached (after its
    /// delay), `apply` writes the value at an eased progress 0..1. `target` is the object
    /// whose destruction kills the tween (none for a free value).
    static std::shared_ptr<TweenNode> leaf(GameObject* target, float duration, std::function<void()> capture,
                                           std::function<void(float)> apply);
    static std::shared_ptr<TweenNode> sequence();

    Ease ease = Ease::Linear;  ///< leaves only
    float delay = 0;           ///< seconds before the first repetition
    int loops = 1;             ///< repetitions; -1 repeats forever
    LoopType loopType = LoopType::Restart;
    bool paused = false;
    bool killed = false;
    bool completed = false;
    double elapsed = 0;        ///< seconds run (top-level nodes)
    std::function<void()> onComplete;

    bool isSequence() const { return sequence_; }
    /// Seconds of one repetition.
    double loopLength() const;
    /// Delay plus every repetition; infinity for endless loops.
    double totalLength() const;
    /// Sets every driven value to what it is `t` seconds into the node (t < 0: before it
    /// started, so values already captured go back to their start).
    void evaluate(double t);
    /// A driven object is gone or being destroyed (for a sequence: any of its leaves').
    bool targetLost() const;
    /// `g` is the object of this leaf or of one of the sequence's leaves.
    bool drives(const GameObject& g) const;

    /// Sequence building: a child placed at `start` seconds of the timeline.
    void insert(double start, std::shared_ptr<TweenNode> child);
    /// Start of the child added last (where a joined child goes).
    double lastStart() const { return lastStart_; }

private:
    struct Item {
        double start;
        std::shared_ptr<TweenNode> node;
    };
    void evaluateSequence(double local);
    bool sequence_ = false;
    float duration_ = 0;
    bool hasTarget_ = false;
    Ref<GameObject> target_;
    std::function<void()> capture_;
    std::function<void(float)> apply_;
    bool captured_ = false;
    std::vector<Item> items_;
    double lastStart_ = 0;
};
