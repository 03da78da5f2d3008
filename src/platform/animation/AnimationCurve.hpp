#pragma once
#include <initializer_list>
#include <vector>

/// A value over time given by keyframes, linearly interpolated between keys and held
/// flat before the first and after the last. An empty curve has no value of its own.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Key> keys);

    void addKey(float time, float value);
    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }
    /// Value at `time` (0 for an empty curve).
    float evaluate(float time) const;
    /// Time of the last key (0 for an empty curve).
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1) { return {{t0, v0}, {t1, v1}}; }

private:
    std::vector<Key> keys_;
};
