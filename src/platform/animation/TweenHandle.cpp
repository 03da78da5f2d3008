/*
 * Lets callers configure, stop and combine tweens through a weak pointer, so a handle never keeps
 * a node alive. Setters go through live() and silently do nothing once the node is finished or
 * gone. The sequence builders work out a start time and pass it to adopt, which moves the child's
 * ownership from the service's running list into the sequence.
 */
#include "platform/animation/TweenHandle.hpp"
#include <algorithm>
#include "platform/animation/Tween.hpp"
#include "platform/core/Log.hpp"

TweenNode* TweenHandle::live() const {
    auto n = node_.lock();
    if (!n || n->killed || n->completed) return nullptr;
    return n.get(); // the owner keeps it alive for the length of the call
}

bool TweenHandle::isActive() const { return live() != nullptr; }

bool TweenHandle::isPlaying() const {
    TweenNode* n = live();
    return n && !n->paused;
}

double TweenHandle::elapsed() const {
    // Uses the weak pointer directly instead of live(), so a finished node still reports its time
    // for as long as something owns it.
    auto n = node_.lock();
    return n ? n->elapsed : 0.0;
}

double TweenHandle::duration() const {
    auto n = node_.lock();
    return n ? n->totalLength() : 0.0;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (TweenNode* n = live()) n->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (TweenNode* n = live()) n->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
    if (TweenNode* n = live()) {
        // Any negative count becomes -1 (endless) and 0 becomes 1, so -5 is stored as -1.
        n->loops = loops < 0 ? -1 : std::max(loops, 1);
        n->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (TweenNode* n = live()) n->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::pause() {
    if (TweenNode* n = live()) n->paused = true;
}

void TweenHandle::play() {
    if (TweenNode* n = live()) n->paused = false;
}

void TweenHandle::kill(bool complete) {
    auto n = node_.lock();
    if (!n || n->killed || n->completed) return;
    // An endless tween has an infinite total length and so no end to jump to; it skips straight to
    // the killed flag.
    if (complete && n->loops >= 0) {
        // Must come before killed is set, since evaluate returns at once on a killed node.
        n->evaluate(n->totalLength());
        n->completed = true;
        if (n->onComplete) n->onComplete();
    }
    n->killed = true;
}

TweenHandle& TweenHandle::adopt(double start, const TweenHandle& t) {
    auto self = node_.lock();
    auto child = t.node_.lock();
    if (!self || !self->isSequence() || !child || child == self || child->killed || child->completed) {
        Log::line("Tween: only a live tween can join a live sequence");
        return *this;
    }
    if (child->loops < 0) {
        Log::line("Tween: an endless tween inside a sequence plays once");
        // An infinite child would make the sequence's own length infinite, and nothing could be
        // appended after it.
        child->loops = 1;
    }
    // Without this the service would go on advancing the child by itself while the sequence also
    // evaluates it. The local child pointer keeps the node alive between the two owners.
    Tween::get().detach(child);
    child->elapsed = 0;
    self->insert(start, std::move(child));
    return *this;
}

TweenHandle& TweenHandle::append(const TweenHandle& t) {
    auto self = node_.lock();
    // The end of the latest-ending child, not of the last added: children spanning 0 to 2 and 1 to
    // 1.5 put the next one at 2.
    return adopt(self ? self->loopLength() : 0.0, t);
}

TweenHandle& TweenHandle::join(const TweenHandle& t) {
    auto self = node_.lock();
    return adopt(self ? self->lastStart() : 0.0, t);
}

TweenHandle& TweenHandle::insert(float seconds, const TweenHandle& t) { return adopt(seconds, t); }

TweenHandle& TweenHandle::appendInterval(float seconds) {
    auto self = node_.lock();
    if (!self || !self->isSequence()) return *this;
    // The interval counts as the child added last, so a join right after it starts where the pause
    // starts.
    const double end = self->loopLength();
    // An empty leaf holds the timeline open without driving anything.
    self->insert(end, TweenNode::leaf(nullptr, std::max(seconds, 0.0f), nullptr, [](float) {}));
    return *this;
}
