/*
 * Sums the audible voices into one stereo buffer, or just moves them through time when no sound is
 * wanted. Both paths go through move(), so a clip ends or wraps alike in either. A voice that has
 * ended stays in the list, no longer audible, until remove() is called for it.
 */
#include "platform/audio/AudioMixer.hpp"
#include <algorithm>
#include <cmath>

void AudioMixer::add(std::shared_ptr<AudioVoice> v) { voices_.push_back(std::move(v)); }

void AudioMixer::remove(const std::shared_ptr<AudioVoice>& v) { std::erase(voices_, v); }

void AudioMixer::move(AudioVoice& v, double frames) {
    const double n = v.clip ? static_cast<double>(v.clip->frames()) : 0.0;
    v.position += frames;
    if (v.position < n) return;
    if (v.loop && n > 0) {
        // A step may exceed the clip's length, so one subtraction would not do: 250 in a 100-frame
        // clip becomes 50.
        v.position = std::fmod(v.position, n);
    } else {
        v.playing = false;
        v.position = 0;
    }
}

void AudioMixer::mix(float* out, int frames, int outputRate) {
    std::fill(out, out + 2 * frames, 0.0f);
    Lock l = lock();
    for (auto& vp : voices_) {
        AudioVoice& v = *vp;
        if (!v.clip || !v.audible(globalPause)) continue;
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 moves 0.5 per frame at 44100
        // Hz.
        const double step = static_cast<double>(v.pitch) * v.clip->sampleRate() / outputRate;
        const float gl = v.gainLeft * masterVolume, gr = v.gainRight * masterVolume;
        for (int i = 0; i < frames && v.playing; ++i) {
            float s = v.clip->sampleAt(v.position, v.loop);
            out[2 * i] += s * gl;
            out[2 * i + 1] += s * gr;
            move(v, step);
        }
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::advance(double seconds) {
    Lock l = lock();
    for (auto& vp : voices_) {
        AudioVoice& v = *vp;
        if (!v.clip || !v.audible(globalPause)) continue;
        move(v, seconds * v.pitch * v.clip->sampleRate());
    }
}
