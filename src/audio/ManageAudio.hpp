#pragma once
#include <memory>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class AudioClip;
class AudioSource;

/// A sound player for the audio source on its object: fades that source in and out,
/// plays one of its clips as a one-shot, or starts one of its other sources.
class ManageAudio : public Component {
public:
    Ref<AudioSource> _audio;      ///< the source on this object, found at start
    float AudioRefVolume = 0;     ///< the source's volume at start: where a fade-in ends
    std::vector<std::shared_ptr<const AudioClip>> list_Sounds;
    std::vector<Ref<AudioSource>> list_AudioSource;

    void onStart() override;

    /// Starts the source if it is silent and brings it up to AudioRefVolume (about a second
    /// from silence at full volume).
    void audioFadeIn();
    /// Takes the source down to silence over about three seconds, then stops it.
    void audioFadeOut();
    /// `value` indexes the list; an empty entry, or an index past the list, plays nothing.
    void PlayASound(int value);
    void PlayASoundFromAudioSource(int value);

private:
    void startFade(Routine fade);
    Routine fadeIn();
    Routine fadeOut();
};
