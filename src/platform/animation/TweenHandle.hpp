#pragma once
#include <functional>
#include <memory>
#include "platform/animation/TweenEase.hpp"
#include "platform/animation/TweenNode.hpp"

/// A weak handle to a running tween or sequence; reads inactive once it has completed or
/// been killed. Setters return the handle so a tween reads as one statement:
/// `Tween::move(t, target, 1).setEase(Ease::OutQuad).setLoops(-1, LoopType::Yoyo);`
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenNode> node) : node_(std::move(node)) {}

    /// Still running or waiting: not completed, not killed.
    bool isActive() const;
    /// Active and not paused.
    bool isPlaying() const;
    /// Seconds run so far (top-level tweens), and the full length (infinity when endless).
    double elapsed() const;
    double duration() const;

    TweenHandle& setEase(Ease ease);
    TweenHandle& setDelay(float seconds);
    /// `loops` repetitions, -1 forever.
    TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& onComplete(std::function<void()> fn);

    void pause();
    void play();
    /// Stops the tween where it is; with `complete`, jumps to its end and calls onComplete
    /// (an endless tween just stops).
    void kill(bool complete = false);

    /// Sequences: `t` plays after everything added so far.
    TweenHandle& append(const TweenHandle& t);
    /// Sequences: `t` plays together with the child added last.
    TweenHandle& join(const TweenHandle& t);
    /// Sequences: `t` starts `seconds` into the sequence.
    TweenHandle& insert(float seconds, const TweenHandle& t);
    /// Sequences: a pause of `seconds` before what is appended next.
    TweenHandle& appendInterval(float seconds);

private:
    /// The node when it can still be changed, else nullptr.
    TweenNode* live() const;
    /// Moves `t` from the running list into this sequence at `start`.
    TweenHandle& adopt(double start, const TweenHandle& t);
    std::weak_ptr<TweenNode> node_;
};
