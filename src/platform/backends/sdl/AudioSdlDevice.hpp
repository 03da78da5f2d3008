#pragma once
#include <cstdint>
#include "platform/audio/AudioDevice.hpp"

class Audio;
class AudioMixer;

/// The sound card through SDL: its callback pulls float stereo from the mixer.
class AudioSdlDevice : public AudioDevice {
public:
    explicit AudioSdlDevice(AudioMixer& mixer) : mixer_(mixer) {}
    ~AudioSdlDevice() override { close(); }

    /// Opens the sound card and hands it to `audio`; false, with the silent device kept,
    /// when none opens.
    static bool attachTo(Audio& audio);
    AudioSdlDevice(const AudioSdlDevice&) = delete;
    AudioSdlDevice& operator=(const AudioSdlDevice&) = delete;

    /// Opens the default output and starts it; false, with a log line, when none opens.
    bool open(int preferredRate = 48000);
    void close();
    bool isOpen() const { return id_ != 0; }
    bool drivesPlayback() const override { return isOpen(); }
    /// The rate the device actually runs at.
    int sampleRate() const { return rate_; }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);
    AudioMixer& mixer_;
    std::uint32_t id_ = 0;
    int rate_ = 0;
};
