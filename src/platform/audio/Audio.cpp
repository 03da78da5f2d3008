#include "platform/audio/Audio.hpp"
#include <algorithm>
#include "platform/audio/AudioListener.hpp"
#include "platform/backends/sdl/AudioSdlDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

Audio::Audio() = default;

Audio::~Audio() { closeDevice(); }

Audio& Audio::get() { return Engine::current().system<Audio>(); }

float Audio::masterVolume() {
    AudioMixer& m = get().mixer_;
    auto l = m.lock();
    return m.masterVolume;
}

void Audio::setMasterVolume(float volume) {
    AudioMixer& m = get().mixer_;
    auto l = m.lock();
    m.masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

bool Audio::paused() {
    AudioMixer& m = get().mixer_;
    auto l = m.lock();
    return m.globalPause;
}

void Audio::setPaused(bool paused) {
    AudioMixer& m = get().mixer_;
    auto l = m.lock();
    m.globalPause = paused;
}

bool Audio::openDevice() {
    if (device_) return true;
    auto d = std::make_unique<AudioSdlDevice>(mixer_);
    if (!d->open()) return false;
    device_ = std::move(d);
    return true;
}

void Audio::closeDevice() { device_.reset(); }

bool Audio::hasDevice() const { return device_ != nullptr; }

std::optional<AudioListenerPose> Audio::listenerPose() const {
    for (AudioListener* l : listeners_)
        if (l->isActiveAndEnabled()) return AudioListenerPose{l->transform().position(), l->transform().rotation()};
    return std::nullopt;
}

void Audio::syncSources() {
    const auto pose = listenerPose();
    for (AudioSource* s : sources_) s->sync(pose);
}

void Audio::afterFrame(float frameSeconds) {
    syncSources();
    if (!device_) mixer_.advance(frameSeconds);
}

void Audio::afterLateFrame() {
    // Late-frame changes (camera-following listeners, last pitch updates) reach a real
    // device now rather than a frame late; the null device already moved this frame.
    if (device_) syncSources();
}

void Audio::addSource(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void Audio::removeSource(AudioSource* s) { std::erase(sources_, s); }

void Audio::addListener(AudioListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void Audio::removeListener(AudioListener* l) { std::erase(listeners_, l); }
