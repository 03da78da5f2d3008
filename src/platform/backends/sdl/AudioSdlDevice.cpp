/*
 * Opens an SDL output device and feeds it from the mixer. Once started, SDL calls the callback on
 * its own audio thread, so the mixer must outlive the open device and cope with being used from
 * that thread.
 */
#include "platform/backends/sdl/AudioSdlDevice.hpp"
#include <SDL.h>
#include <string>
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Log.hpp"

bool AudioSdlDevice::attachTo(Audio& audio) {
    auto device = std::make_unique<AudioSdlDevice>(audio.mixer());
    // On failure the unopened device is destroyed here and audio is left untouched.
    if (!device->open()) return false;
    audio.setDevice(std::move(device));
    return true;
}

bool AudioSdlDevice::open(int preferredRate) {
    if (id_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::line(std::string("Audio: no audio system (") + SDL_GetError() + "), playing silently");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = preferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024; // ~21 ms at 48 kHz: low enough latency for engine pitch changes
    want.callback = &AudioSdlDevice::callback;
    want.userdata = this;
    // Only the rate may differ from the request; SDL converts format and channels itself, so the
    // callback can rely on float stereo.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id_ == 0) {
        Log::line(std::string("Audio: no output device (") + SDL_GetError() + "), playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    // Devices open paused, so rate_ is set before the first callback reads it.
    SDL_PauseAudioDevice(id_, 0);
    return true;
}

void AudioSdlDevice::close() {
    if (!id_) return;
    SDL_CloseAudioDevice(id_); // waits for a running callback, so the mixer is free afterwards
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    id_ = 0;
    rate_ = 0;
}

void AudioSdlDevice::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* d = static_cast<AudioSdlDevice*>(self);
    // One stereo frame is 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    d->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), d->rate_);
}
