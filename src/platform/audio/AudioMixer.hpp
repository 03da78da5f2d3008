#pragma once
#include <memory>
#include <mutex>
#include <vector>
#include "platform/audio/AudioVoice.hpp"

/// Sums the live voices into interleaved float stereo. The game thread edits voices and
/// the audio thread mixes them, both under lock(); a mix of a few dozen voices holds it
/// for microseconds, well inside any device period.
class AudioMixer {
public:
    using Lock = std::unique_lock<std::mutex>;
    [[nodiscard]] Lock lock() { return Lock(mutex_); }

    // The calls below expect the caller to hold lock().
    void add(std::shared_ptr<AudioVoice> v);
    void remove(const std::shared_ptr<AudioVoice>& v);
    std::size_t voiceCount() const { return voices_.size(); }
    /// 0..1, multiplies everything.
    float masterVolume = 1.0f;
    /// Silences and freezes every voice that does not ignore the global pause.
    bool globalPause = false;

    /// Writes `frames` stereo frames at `outputRate` and moves the voices on. Takes the lock itself.
    void mix(float* stereoOut, int frames, int outputRate);
    /// Moves the voices on by `seconds` without producing sound: the clock of the null
    /// device, so playback state stays true to time with no sound card. Takes the lock itself.
    void advance(double seconds);

private:
    /// Moves a voice's position and ends or wraps it at the clip's end.
    static void move(AudioVoice& v, double frames);
    std::mutex mutex_;
    std::vector<std::shared_ptr<AudioVoice>> voices_;
};
