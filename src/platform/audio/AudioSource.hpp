#pragma once
#include <memory>
#include <optional>
#include <vector>
#include "platform/scene/Component.hpp"

class AudioClip;
struct AudioVoice;
struct AudioListenerPose;

/// Plays clips from a game object: one main clip (play / pause / stop, loop, time) plus
/// any number of overlapping one-shots. Playback follows the object's activity: a source
/// whose object becomes active plays its clip when `playOnAwake`, and one that becomes
/// inactive or disabled falls silent.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip; ///< taken by the next play()
    bool loop = false;
    bool mute = false;                     ///< silent but still advancing
    bool playOnAwake = true;
    bool ignoreListenerPause = false;      ///< keeps playing through Audio::setPaused(true)
    float spatialBlend = 0;                ///< 0 flat … 1 fully positioned at the object
    float minDistance = 1;                 ///< (m) full volume up to here, then falls as min/distance
    float maxDistance = 500;               ///< (m) no further fall beyond here

    /// 0..1; writes outside are clamped.
    float volume() const { return volume_; }
    void setVolume(float v);
    /// Playback speed, 0..3 (1 = as recorded); the clip's time advances by pitch × elapsed time.
    float pitch() const { return pitch_; }
    void setPitch(float p);

    /// Starts `clip` from the beginning (nothing without a clip or on an inactive source).
    void play();
    /// Plays `c` once over whatever the source plays, at volume × volumeScale.
    void playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1.0f);
    /// Holds everything the source plays at its place; unPause() carries on.
    void pause();
    void unPause();
    /// Stops the clip and every one-shot; time returns to 0.
    void stop();
    /// Something of this source sounds or would sound (one-shots count; a paused source does not).
    bool isPlaying() const;
    /// Seconds into the main clip.
    float time() const;
    void setTime(float seconds);

    void onCreate() override;
    /// Frame update from the Audio service: activity changes, finished one-shots, and the
    /// gains and pitch of every voice from the current settings and the listener.
    void sync(const std::optional<AudioListenerPose>& listener);

private:
    struct Shot {
        std::shared_ptr<AudioVoice> voice;
        float scale;
    };
    void registerOnce();
    std::shared_ptr<AudioVoice> makeVoice(std::shared_ptr<const AudioClip> c, bool looped) const;
    /// Left and right gain for a voice at `scale`, listener taken into account.
    std::pair<float, float> gains(float scale, const std::optional<AudioListenerPose>& listener) const;

    std::shared_ptr<AudioVoice> main_;
    std::vector<Shot> shots_;
    float volume_ = 1;
    float pitch_ = 1;
    bool wasActive_ = false;
    bool registered_ = false;
};
