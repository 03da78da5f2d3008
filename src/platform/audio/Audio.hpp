#pragma once
#include <memory>
#include <optional>
#include <vector>
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Subsystem.hpp"

class AudioSource;
class AudioListener;

/// Where the ears are: position and facing of the first enabled AudioListener.
struct AudioListenerPose {
    Vec3 position{0};
    Quat rotation = Math::Identity;
};

/// The sound service: the mixer, the output device and the registry of sources and
/// listeners. Starts on the silent device, which moves playback on by frame time, so
/// headless runs and tests keep true playback state; the application hands it the sound
/// card, whose callback then drives playback in real time.
class Audio : public Subsystem {
public:
    Audio();
    ~Audio() override;

    /// The service of the current engine.
    static Audio& get();

    /// Master volume of everything, 0..1 (values outside are clamped).
    static float masterVolume();
    static void setMasterVolume(float volume);
    /// Global pause: every source not marked ignoreListenerPause holds its place and is
    /// silent; play state and time are kept, so unpausing carries on where it stopped.
    static bool paused();
    static void setPaused(bool paused);

    /// Plays through `device` from now on; nullptr goes back to the silent device.
    void setDevice(std::unique_ptr<AudioDevice> device);
    /// A device that plays in real time is in use.
    bool hasDevice() const { return device_->drivesPlayback(); }

    AudioMixer& mixer() { return mixer_; }
    /// The first active, enabled listener's pose; empty when there is none (then every
    /// source is heard flat, as if at the listener).
    std::optional<AudioListenerPose> listenerPose() const;

    void afterFrame(float frameSeconds) override;
    void afterLateFrame() override;

    void addSource(AudioSource* s);
    void removeSource(AudioSource* s);
    void addListener(AudioListener* l);
    void removeListener(AudioListener* l);

private:
    void syncSources();
    AudioMixer mixer_; // declared before the device: the callback uses it until the device closes
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};
