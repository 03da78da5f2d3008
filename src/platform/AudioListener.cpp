/*
 * Registers the listener with the audio system for its lifetime. At teardown the engine or its
 * audio system may already be gone, so the destructor checks for both.
 */
#include "platform/AudioListener.hpp"
#include "platform/Audio.hpp"
#include "platform/Engine.hpp"

void AudioListener::onCreate() { Audio::get().addListener(this); }

AudioListener::~AudioListener() {
    if (!Engine::exists()) return;
    if (Audio* a = Engine::current().findSystem<Audio>()) a->removeListener(this);
}
