#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class AudioManager;
class AudioSource;
class Toggle;

/// The sound switch as a button ("Mute"), so that a pad's validate reaches it as it does
/// any menu button: it flips the audio-enabled toggle and mutes or unmutes to match.
class ToggleSoundManager : public Component {
public:
    Ref<AudioSource> clic;            ///< click sound (optional)
    Ref<AudioManager> audioListener;
    Ref<Toggle> toggle;

    void GamePadMuteUnMuteSound();
};
