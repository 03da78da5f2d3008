/*
 * Builds a volume slider and a sound button and ties both to one AudioManager, which is added to
 * `parent` itself. Slider changes go straight to that manager, while clicks on the button pass
 * through a ToggleSoundManager. Each call adds another manager, so build the pair once per parent.
 */
#include "content/menu/VolumeControls.hpp"
#include "audio/AudioManager.hpp"
#include "audio/ToggleSoundManager.hpp"
#include "content/menu/MenuStyle.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Slider.hpp"
#include "platform/ui/widgets/Toggle.hpp"

VolumeControls VolumeControls::build(Scene& scene, Transform& parent, Vec2 anchor, Vec2 volumeAt, Vec2 muteAt,
                                     Vec2 extent) {
    Slider& volume = MenuStyle::sliderRow(scene, parent, "Slider_Volume", "Volume", anchor, volumeAt, extent);
    AudioManager& audio = *parent.gameObject().add<AudioManager>();
    Ref<AudioManager> audioRef = &audio;
    volume.onValueChanged.addListener([audioRef](float v) { if (audioRef) audioRef->ChangeGlobalVolume(v); });

    // A button, so that a pad's validate reaches it like any other.
    MenuStyle::CheckButton mute = MenuStyle::checkButton(scene, parent, "Mute", "Sound", anchor, muteAt, extent);
    ToggleSoundManager& soundSwitch = *mute.button.gameObject().add<ToggleSoundManager>();
    soundSwitch.clic = &MenuStyle::sounds(scene).submit;
    soundSwitch.audioListener = &audio;
    // The check box is shared: the switch and the audio manager both point to this one toggle.
    soundSwitch.toggle = &mute.toggle;
    Ref<ToggleSoundManager> switchRef = &soundSwitch;
    mute.button.onClick.addListener([switchRef] { if (switchRef) switchRef->GamePadMuteUnMuteSound(); });
    // The manager gets its widgets last, because the check box exists only after the button is
    // built.
    audio.tmpSliderVolume = &volume;
    audio.tmpToggleEnebleAudio = &mute.toggle;
    return {volume, mute.button};
}
