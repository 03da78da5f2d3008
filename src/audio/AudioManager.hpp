#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Slider;
class Toggle;

/// The master volume of everything the game plays, 0 (silent) … 1 (full): kept under
/// "GlobalVolume", applied to the audio output, and shown by an options slider and an
/// audio-enabled toggle that it keeps in step.
class AudioManager : public Component {
public:
    float volume = 1;
    Ref<Slider> tmpSliderVolume;      ///< optional; its change handler is ChangeGlobalVolume
    Ref<Toggle> tmpToggleEnebleAudio; ///< optional; on = sound on

    /// Reads (or, on first launch, creates) the stored volume and applies it.
    void onCreate() override;

    /// The slider moved: this volume is stored and heard; the toggle follows (off at 0).
    void ChangeGlobalVolume(float newVolume);
    /// Sound switched off (volume 0) or back on (0.5, not the volume before muting).
    void MuteUnmuteAudio(bool newAudioState);

private:
    /// Stores and applies `volume`.
    void commit();
};
