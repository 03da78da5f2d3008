/*
 * Registers a listener with the audio service on creation and, if engine and service still exist,
 * withdraws it on destruction.
 */
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/scene/Engine.hpp"

void AudioListener::onCreate() { Audio::get().addListener(this); }

AudioListener::~AudioListener() {
    if (!Engine::exists()) return;
    if (Audio* a = Engine::current().findSystem<Audio>()) a->removeListener(this);
}
