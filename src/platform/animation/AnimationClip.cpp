/*
 * Stores keyframes as one curve per axis and writes the sampled values to the transforms that the
 * tracks name. Targets are looked up by path on every sample, so a clip holds no pointers into the
 * scene.
 */
#include "platform/animation/AnimationClip.hpp"
#include "platform/scene/Transform.hpp"

AnimationClip& AnimationClip::key(std::string path, Property property, std::initializer_list<std::pair<float, Vec3>> keys) {
    Track t;
    t.path = std::move(path);
    t.property = property;
    for (const auto& [time, v] : keys) {
        t.x.addKey(time, v.x);
        t.y.addKey(time, v.y);
        t.z.addKey(time, v.z);
    }
    tracks.push_back(std::move(t));
    return *this;
}

float AnimationClip::duration() const {
    // An explicit length wins even when keys lie beyond it.
    if (length > 0) return length;
    float d = 0;
    for (const Track& t : tracks) d = std::max({d, t.x.duration(), t.y.duration(), t.z.duration()});
    return d;
}

void AnimationClip::sample(Transform& root, float time) const {
    for (const Track& t : tracks) {
        Transform* target = t.path.empty() ? &root : root.find(t.path);
        if (!target) continue;
        // The present value fills in for axes without keys: at position (1, 2, 3), a track with
        // only a y curve that evaluates to 5 writes (1, 5, 3).
        Vec3 current = t.property == Property::LocalPosition    ? target->localPosition
                       : t.property == Property::LocalScale     ? target->localScale
                                                                 : target->localEulerAngles();
        Vec3 v{t.x.empty() ? current.x : t.x.evaluate(time), t.y.empty() ? current.y : t.y.evaluate(time),
               t.z.empty() ? current.z : t.z.evaluate(time)};
        switch (t.property) {
        case Property::LocalPosition: target->localPosition = v; break;
        case Property::LocalScale: target->localScale = v; break;
        case Property::LocalEulerAngles: target->setLocalEulerAngles(v); break;
        }
    }
}
