#include "audio/AudioManager.hpp"
#include "data/PrefKeys.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Slider.hpp"
#include "platform/ui/widgets/Toggle.hpp"

namespace {
/// Unmuting comes back at half volume.
constexpr float kUnmutedVolume = 0.5f;
} // namespace

void AudioManager::onCreate() {
    if (!Prefs::hasKey(PrefKeys::GlobalVolume)) Prefs::setFloat(PrefKeys::GlobalVolume, 1.0f);
    volume = Prefs::getFloat(PrefKeys::GlobalVolume);
    if (Slider* s = tmpSliderVolume.get()) s->setValueWithoutNotify(volume);
    Audio::setMasterVolume(volume);
    // A stored silence shows as sound off, or the switch would claim a sound nobody hears.
    if (Toggle* t = tmpToggleEnebleAudio.get()) t->setIsOnWithoutNotify(volume != 0);
}

void AudioManager::ChangeGlobalVolume(float newVolume) {
    volume = newVolume;
    commit();
    // Quietly: switching the toggle on through its handler would unmute to half volume and
    // throw the slider away from where the player put it.
    if (Toggle* t = tmpToggleEnebleAudio.get()) t->setIsOnWithoutNotify(volume != 0);
}

void AudioManager::MuteUnmuteAudio(bool newAudioState) {
    volume = newAudioState ? kUnmutedVolume : 0.0f;
    commit();
    if (Slider* s = tmpSliderVolume.get()) s->setValueWithoutNotify(volume);
}

void AudioManager::commit() {
    Prefs::setFloat(PrefKeys::GlobalVolume, volume);
    Audio::setMasterVolume(volume);
}
