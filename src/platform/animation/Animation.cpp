/*
 * Plays one clip at a time by index into clips, with playing_ at -1 when stopped. play() poses the
 * object at time 0 at once, and advance() then moves the time on and samples the clip onto the
 * transform.
 */
#include "platform/animation/Animation.hpp"
#include <cmath>
#include "platform/animation/AnimationSystem.hpp"
#include "platform/scene/Engine.hpp"

int Animation::find(const std::string& clipName) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animation::clip(const std::string& clipName) const {
    int i = find(clipName);
    return i >= 0 ? &clips[static_cast<std::size_t>(i)] : nullptr;
}

bool Animation::play() {
    if (clips.empty()) return false;
    // A defaultClip that names no clip returns false; it does not fall back to the first one.
    return play(defaultClip.empty() ? clips.front().name : defaultClip);
}

bool Animation::play(const std::string& clipName) {
    int i = find(clipName);
    if (i < 0) return false;
    playing_ = i;
    time_ = 0;
    clips[static_cast<std::size_t>(i)].sample(transform(), 0);
    return true;
}

void Animation::stop() { playing_ = -1; }

bool Animation::isPlaying(const std::string& clipName) const {
    return playing_ >= 0 && clips[static_cast<std::size_t>(playing_)].name == clipName;
}

void Animation::onCreate() { Engine::current().system<AnimationSystem>(); }

void Animation::onStart() {
    if (playAutomatically) play();
}

void Animation::advance(float seconds) {
    // The clips list is public and may have shrunk since play(), so the index is checked before
    // use.
    if (playing_ < 0 || playing_ >= static_cast<int>(clips.size())) {
        playing_ = -1;
        return;
    }
    const AnimationClip& c = clips[static_cast<std::size_t>(playing_)];
    float length = c.duration();
    time_ += seconds * speed;
    if (c.wrap == AnimationClip::Wrap::Loop && length > 0) {
        // Keeps the overshoot: in a 2 second loop, 2.2 becomes 0.2.
        time_ = std::fmod(time_, length);
        c.sample(transform(), time_);
        return;
    }
    if (time_ >= length) {
        time_ = length;
        // Sampling exactly at the end makes the last pose independent of the frame length.
        c.sample(transform(), length);
        playing_ = -1;
        return;
    }
    c.sample(transform(), time_);
}
