#pragma once
#include <string>
#include <vector>
#include "platform/animation/AnimationClip.hpp"
#include "platform/scene/Component.hpp"

/// Plays transform clips on its object. Advanced once per frame by the renderer service
/// after every onFrame and routine, on game time.
class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    /// Name of the clip `play()` starts; empty means the first clip.
    std::string defaultClip;
    bool playAutomatically = false; ///< play the default clip when first active
    float speed = 1;

    /// Restarts the default clip from its beginning; false when there is no clip.
    bool play();
    /// Restarts the named clip; false (and nothing changes) when there is no such clip.
    bool play(const std::string& clipName);
    /// Stops where it is (the pose stays).
    void stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool isPlaying(const std::string& clipName) const;
    /// Seconds into the playing (or last played) clip.
    float time() const { return time_; }
    const AnimationClip* clip(const std::string& clipName) const;

    void onCreate() override;
    void onStart() override;
    /// Moves the playing clip on by `seconds` × speed and applies its pose.
    void advance(float seconds);

private:
    int find(const std::string& clipName) const;
    int playing_ = -1;
    float time_ = 0;
};
