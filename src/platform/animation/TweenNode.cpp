/*
 * Evaluates a tween tree at a given time. evaluate takes off the delay, finds the repetition and
 * the fraction within it, then either applies the eased fraction (leaf) or passes local time down
 * to the children (sequence). Lengths are computed from the children on each call, so changes to a
 * child's delay or loops count at once.
 */
#include "platform/animation/TweenNode.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include "platform/scene/GameObject.hpp"

std::shared_ptr<TweenNode> TweenNode::leaf(GameObject* target, float duration, std::function<void()> capture,
                                           std::function<void(float)> apply) {
    auto n = std::make_shared<TweenNode>();
    n->duration_ = std::max(duration, 0.0f);
    // Remembered separately because target_ reads null both for a leaf that never had an object
    // and for one whose object is gone; only the second counts as lost.
    n->hasTarget_ = target != nullptr;
    n->target_ = target;
    n->capture_ = std::move(capture);
    n->apply_ = std::move(apply);
    return n;
}

std::shared_ptr<TweenNode> TweenNode::sequence() {
    auto n = std::make_shared<TweenNode>();
    n->sequence_ = true;
    return n;
}

double TweenNode::loopLength() const {
    if (!sequence_) return duration_;
    double end = 0;
    for (const Item& i : items_) end = std::max(end, i.start + i.node->totalLength());
    return end;
}

double TweenNode::totalLength() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per repetition: delay 0.5, length 2 and 3 loops give 6.5.
    return delay + loopLength() * std::max(loops, 1);
}

bool TweenNode::targetLost() const {
    if (hasTarget_) {
        GameObject* g = target_.get();
        if (!g || g->isDestroyed()) return true;
    }
    return std::any_of(items_.begin(), items_.end(), [](const Item& i) { return i.node->targetLost(); });
}

bool TweenNode::drives(const GameObject& g) const {
    if (hasTarget_ && target_.get() == &g) return true;
    return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.node->drives(g); });
}

void TweenNode::insert(double start, std::shared_ptr<TweenNode> child) {
    lastStart_ = std::max(start, 0.0);
    items_.push_back({lastStart_, std::move(child)});
    // Stability keeps children with equal starts in the order they were added, so the later one is
    // applied last.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void TweenNode::evaluate(double t) {
    // A child killed through its own handle keeps its slot in the sequence but stops writing
    // values.
    if (killed) return;
    double local = t - delay;
    if (local < 0) {
        // Before the start: rewind what has already run; never capture early.
        if (sequence_) evaluateSequence(-1.0);
        else if (captured_) apply_(TweenEase::apply(ease, 0.0f));
        return;
    }
    const double len = loopLength();
    // Stays 1 for a zero-length node, which therefore jumps straight to its end value.
    double frac = 1.0;
    long index = 0;
    if (len > 0) {
        const int reps = std::max(loops, 1);
        if (loops >= 0 && local >= len * reps) {
            // Pins the end to the last repetition. With length 2 and 3 loops, time 6 gives index 2
            // and fraction 1; the division below would give index 3 and fraction 0, back at the
            // start.
            index = reps - 1;
        } else {
            index = static_cast<long>(std::floor(local / len));
            frac = (local - static_cast<double>(index) * len) / len;
        }
    }
    // Odd repetitions run backwards, so two yoyo loops finish on the start value: index 1,
    // fraction 1 becomes 0.
    if (loopType == LoopType::Yoyo && index % 2 == 1) frac = 1.0 - frac;

    if (sequence_) {
        evaluateSequence(frac * len);
        return;
    }
    // Captured once per leaf, so later repetitions and rewinds reuse the first start value rather
    // than reading the driven one again.
    if (!captured_) {
        if (capture_) capture_();
        captured_ = true;
    }
    apply_(TweenEase::apply(ease, static_cast<float>(frac)));
}

// Starts are clamped to 0 or more on insert, so a local time of -1 counts every child as not
// reached and rewinds them all.
void TweenNode::evaluateSequence(double local) {
    // Children not reached yet go back to their start, latest first; then the reached
    // ones play in order, so the child that started last wins a value they share.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->start > local) it->node->evaluate(local - it->start);
    // Time is capped at the child's length, so finished children keep writing their end value.
    for (Item& i : items_)
        if (i.start <= local) i.node->evaluate(std::min(local - i.start, i.node->totalLength()));
}
