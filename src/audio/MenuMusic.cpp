/*
 * Silences the source only after ManageAudio's onStart has recorded its volume, then starts the
 * fade back up to it.
 */
#include "audio/MenuMusic.hpp"
#include "audio/ManageAudio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/GameObject.hpp"

void MenuMusic::onStart() {
    ManageAudio* player = gameObject().get<ManageAudio>();
    if (!player || !player->_audio) return;
    player->_audio->setVolume(0);
    player->audioFadeIn();
}
