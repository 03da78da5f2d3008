#include "audio/ToggleSoundManager.hpp"
#include "audio/AudioManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/widgets/Toggle.hpp"

void ToggleSoundManager::GamePadMuteUnMuteSound() {
    if (AudioSource* c = clic.get()) c->play();
    AudioManager* audio = audioListener.get();
    Toggle* t = toggle.get();
    if (!audio || !t) return;
    // The toggle is only the picture of the state: muting is done here, once.
    t->setIsOnWithoutNotify(!t->isOn());
    audio->MuteUnmuteAudio(t->isOn());
}
