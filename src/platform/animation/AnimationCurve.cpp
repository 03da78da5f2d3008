/*
 * Keeps keys sorted by time, which the binary searches in addKey() and evaluate() rely on.
 */
#include "platform/animation/AnimationCurve.hpp"
#include <algorithm>

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) : keys_(keys) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

void AnimationCurve::addKey(float time, float value) {
    // A key with an already used time goes after the existing ones.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    keys_.insert(at, Key{time, value});
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Written so that NaN lands here too: no key brackets it.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The returns above guarantee a key on both sides. With keys (0, 10) and (2, 20), time 0.5
    // gives s = 0.25 and the value 12.5.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float s = span > 0 ? (time - lo->time) / span : 1.0f;
    return lo->value + (hi->value - lo->value) * s;
}
