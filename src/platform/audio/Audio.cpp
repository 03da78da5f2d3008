/*
 * Connects scene audio components to the mixer and the output device. Each frame it takes one
 * listener pose, has every registered source sync against it, and then moves playback on by frame
 * time if the device does not do so itself. The volume and pause settings live in the mixer and
 * are accessed while holding the result of its lock().
 */
#include "platform/audio/Audio.hpp"
#include <algorithm>
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

Audio::Audio() : device_(std::make_unique<SilentAudioDevice>()) {}

// Closes the device while every other member still exists; by default the source and listener
// lists would be destroyed before it.
Audio::~Audio() { device_.reset(); }

Audio& Audio::get() { return Engine::current().system<Audio>(); }

float Audio::masterVolume() {
    AudioMixer& m = get().mixer_;
    // Held until the function returns, so it also covers the read in the return statement.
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

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    // The old device goes first: a sound card's callback must stop before anything else mixes.
    device_.reset();
    // A null argument becomes the silent device, so device_ is not left null and hasDevice can
    // dereference it.
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

std::optional<AudioListenerPose> Audio::listenerPose() const {
    // Registration order decides: with two enabled listeners the one added first wins, and if it
    // is disabled the next takes over.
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
    // A real-time device already moves playback on by its own clock; advancing here too would
    // count the time twice.
    if (!hasDevice()) mixer_.advance(frameSeconds);
}

void Audio::afterLateFrame() {
    // Late-frame changes (camera-following listeners, last pitch updates) reach a real
    // device now rather than a frame late; the silent device already moved this frame.
    if (hasDevice()) syncSources();
}

void Audio::addSource(AudioSource* s) {
    // Adding twice has no effect, so a source is synced once per pass. The list holds plain
    // pointers and owns nothing: a source must be removed before it is destroyed.
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void Audio::removeSource(AudioSource* s) { std::erase(sources_, s); }

void Audio::addListener(AudioListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void Audio::removeListener(AudioListener* l) { std::erase(listeners_, l); }
