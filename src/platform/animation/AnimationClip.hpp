#pragma once
#include <string>
#include <vector>
#include "platform/animation/AnimationCurve.hpp"
#include "platform/core/Math.hpp"

class Transform;

/// Keyframed local transform curves of an object tree. Each track targets the object
/// itself (empty path) or a descendant by path ("Body/Wheel_FL"); an empty axis curve
/// leaves that axis as it is.
struct AnimationClip {
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale };
    enum class Wrap {
        Once, ///< plays to the end, holds the last pose and stops
        Loop, ///< starts over at the end
    };
    struct Track {
        std::string path;
        Property property = Property::LocalPosition;
        AnimationCurve x, y, z;
    };

    std::string name;
    Wrap wrap = Wrap::Once;
    std::vector<Track> tracks;
    /// Seconds; 0 means the time of the latest key of any track.
    float length = 0;

    /// Adds a track that keys all three axes: {time, value} pairs.
    AnimationClip& key(std::string path, Property property, std::initializer_list<std::pair<float, Vec3>> keys);
    float duration() const;
    /// Applies the pose at `time` (already wrapped into the clip) to `root` and its descendants.
    /// Tracks whose path names no descendant are skipped.
    void sample(Transform& root, float time) const;
};
