#include "audio/ManageAudio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"

namespace {
const char* const kFade = "Fade";
/// A fade stops this close to its end and lands on it.
constexpr float kFadeEnd = 0.05f;

/// The entry at `value`, or nullptr past either end (a wrong index plays nothing).
template <class T>
const T* entry(const std::vector<T>& list, int value) {
    return value >= 0 && value < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(value)] : nullptr;
}
} // namespace

void ManageAudio::onStart() {
    _audio = gameObject().get<AudioSource>();
    if (_audio) AudioRefVolume = _audio->volume();
}

void ManageAudio::audioFadeIn() { startFade(fadeIn()); }

void ManageAudio::audioFadeOut() { startFade(fadeOut()); }

void ManageAudio::startFade(Routine fade) {
    // One fade at a time: the newer one takes the source from where it is.
    stopRoutine(kFade);
    startRoutine(kFade, std::move(fade));
}

Routine ManageAudio::fadeIn() {
    if (!_audio) co_return;
    if (!_audio->isPlaying()) _audio->play();
    float t = 0;
    while (_audio && _audio->volume() < AudioRefVolume - kFadeEnd) {
        t += Time::frame() * 0.1f;
        const float v = _audio->volume();
        _audio->setVolume(v + (1 - v) * t); // toward full volume, ever faster
        co_await nextFrame();
    }
    if (_audio) _audio->setVolume(AudioRefVolume);
}

Routine ManageAudio::fadeOut() {
    float t = 0;
    while (_audio && _audio->volume() > kFadeEnd) {
        t += Time::frame() * 0.01f;
        _audio->setVolume(_audio->volume() * (1 - t));
        co_await nextFrame();
    }
    if (!_audio) co_return;
    _audio->setVolume(0);
    _audio->stop();
}

void ManageAudio::PlayASound(int value) {
    if (const auto* clip = entry(list_Sounds, value); clip && *clip && _audio) _audio->playOneShot(*clip, 1.0f);
}

void ManageAudio::PlayASoundFromAudioSource(int value) {
    if (const auto* source = entry(list_AudioSource, value); source && *source) (*source)->play();
}
