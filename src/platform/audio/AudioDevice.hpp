#pragma once

/// Where the mixed sound goes. The application hands the audio service a device; a
/// sound card pulls from the mixer on its own clock, the silent twin plays nothing.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// True when the device pulls from the mixer in real time: playback then follows the
    /// device instead of the frame clock.
    virtual bool drivesPlayback() const = 0;
};

/// The device of headless runs and tests: nothing is heard, and playback moves on by
/// frame time, so play state and positions stay true.
class SilentAudioDevice : public AudioDevice {
public:
    bool drivesPlayback() const override { return false; }
};
