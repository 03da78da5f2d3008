/*
 * Keeps the audio pause, the stored setting and the button picture in step. onStart applies the
 * stored value, sound() flips it, and both set the picture through showSprite, which sound() reads
 * back as the current state.
 */
#include "party/flow/Scenemanager.hpp"
#include "data/PrefKeys.hpp"
#include "party/flow/PartySceneList.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Image.hpp"

void Scenemanager::onStart() {
    // With nothing stored the sound counts as on; a value other than 0 or 1 leaves audio and
    // picture as they are.
    const int stored = Prefs::getInt(PrefKeys::sound, 1);
    if (stored == 1) {
        showSprite(soundon);
        Audio::setPaused(false);
    } else if (stored == 0) {
        showSprite(soundoff);
        Audio::setPaused(true);
    }
}

void Scenemanager::sound() {
    // Without the picture there is no state to flip, so the press does nothing.
    if (!soundimage) return;
    // The picture is the state and changes only after the delay: presses within it flip
    // the sound once.
    if (soundimage->sprite == soundon) {
        Audio::setPaused(true);
        Prefs::setInt(PrefKeys::sound, 0);
        invoke("soundoff", kSpriteDelay, [this] { showSprite(soundoff); });
    } else if (soundimage->sprite == soundoff) {
        Audio::setPaused(false);
        Prefs::setInt(PrefKeys::sound, 1);
        invoke("soundon", kSpriteDelay, [this] { showSprite(soundon); });
    }
}

void Scenemanager::PlayButton() { PartySceneList::load(PartySceneList::Lobby); }

void Scenemanager::showSprite(const std::shared_ptr<Texture>& sprite) {
    if (soundimage) soundimage->sprite = sprite;
}
