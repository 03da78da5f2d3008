/*
 * Turns a source's settings and play calls into voices that the mixer reads. A voice is held both
 * here and in the mixer's list, so it has to leave the mixer before the source lets go of it.
 * sync() refreshes gains and pitch and drops the voices the mixer has marked as ended; until it
 * runs they linger in both places. Once a voice has been added, its fields are touched only under
 * the mixer's lock.
 */
#include "platform/audio/AudioSource.hpp"
#include <algorithm>
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioVoice.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

AudioSource::~AudioSource() {
    // Voices are added only after registration, so an unregistered source has nothing to withdraw.
    if (!registered_ || !Engine::exists()) return;
    Audio* a = Engine::current().findSystem<Audio>();
    if (!a) return;
    a->removeSource(this);
    auto l = a->mixer().lock();
    if (main_) a->mixer().remove(main_);
    for (auto& s : shots_) a->mixer().remove(s.voice);
}

void AudioSource::onCreate() { registerOnce(); }

void AudioSource::registerOnce() {
    if (registered_) return;
    Audio::get().addSource(this);
    registered_ = true;
}

void AudioSource::setVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::setPitch(float p) { pitch_ = std::clamp(p, 0.0f, 3.0f); }

std::pair<float, float> AudioSource::gains(float scale, const std::optional<AudioListenerPose>& listener) const {
    if (mute) return {0.0f, 0.0f};
    const float g = volume_ * scale;
    const float blend = Math::clamp01(spatialBlend);
    if (!listener || blend <= 0) return {g, g};
    const Vec3 offset = transform().position() - listener->position;
    const float d = glm::length(offset);
    float attenuation = 1.0f;
    // With distances 1 and 500, a source 4 m away gets 1/4 and one 1000 m away gets 1/500. The
    // inner max keeps the divisor at minDistance or more, so attenuation cannot exceed 1 even when
    // maxDistance is the smaller.
    if (d > minDistance && minDistance > 0) attenuation = minDistance / std::min(d, std::max(maxDistance, minDistance));
    float pan = 0.0f;
    // In the listener's own axes x is the sideways part of the offset; over d it gives -1 for left
    // and 1 for right. At almost no distance there is no direction to divide out, and the sound
    // stays centred.
    if (d > 1e-4f) pan = std::clamp((glm::inverse(listener->rotation) * offset).x / d, -1.0f, 1.0f);
    // Balance law: the near side stays at full level, the far side fades out.
    const float left = attenuation * std::min(1.0f, 1.0f - pan);
    const float right = attenuation * std::min(1.0f, 1.0f + pan);
    // Pan 0.5 with attenuation 0.5 gives left 0.25 and right 0.5; at blend 0.5 these become 0.625
    // and 0.75 of g.
    return {g * ((1 - blend) + blend * left), g * ((1 - blend) + blend * right)};
}

std::shared_ptr<AudioVoice> AudioSource::makeVoice(std::shared_ptr<const AudioClip> c, bool looped) const {
    auto v = std::make_shared<AudioVoice>();
    v->clip = std::move(c);
    v->loop = looped;
    v->pitch = pitch_;
    v->ignoreGlobalPause = ignoreListenerPause;
    return v;
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    registerOnce();
    Audio& a = Audio::get();
    auto voice = makeVoice(clip, loop);
    // Set before the voice is added, or a mix could play it at the default gains of 1 until the
    // next sync().
    std::tie(voice->gainLeft, voice->gainRight) = gains(1.0f, a.listenerPose());
    auto l = a.mixer().lock();
    // Old voice out and new voice in under one lock, so a restart is never heard as two
    // overlapping clips.
    if (main_) a.mixer().remove(main_);
    main_ = voice;
    a.mixer().add(voice);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    registerOnce();
    Audio& a = Audio::get();
    auto voice = makeVoice(std::move(c), false);
    std::tie(voice->gainLeft, voice->gainRight) = gains(volumeScale, a.listenerPose());
    auto l = a.mixer().lock();
    // The scale is kept because sync() works the gains out anew and would otherwise lose it.
    shots_.push_back({voice, volumeScale});
    a.mixer().add(voice);
}

// Marks only the voices that exist now: a clip or one-shot started afterwards gets a fresh,
// unpaused voice.
void AudioSource::pause() {
    if (!registered_) return;
    auto l = Audio::get().mixer().lock();
    if (main_) main_->paused = true;
    for (auto& s : shots_) s.voice->paused = true;
}

void AudioSource::unPause() {
    if (!registered_) return;
    auto l = Audio::get().mixer().lock();
    if (main_) main_->paused = false;
    for (auto& s : shots_) s.voice->paused = false;
}

void AudioSource::stop() {
    if (!registered_) return;
    AudioMixer& m = Audio::get().mixer();
    auto l = m.lock();
    if (main_) m.remove(main_);
    for (auto& s : shots_) m.remove(s.voice);
    main_.reset();
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!registered_) return false;
    auto l = Audio::get().mixer().lock();
    if (main_ && main_->playing && !main_->paused) return true;
    return std::any_of(shots_.begin(), shots_.end(),
                       [](const Shot& s) { return s.voice->playing && !s.voice->paused; });
}

float AudioSource::time() const {
    if (!registered_) return 0.0f;
    auto l = Audio::get().mixer().lock();
    if (!main_ || !main_->clip || !main_->playing) return 0.0f;
    return static_cast<float>(main_->position / main_->clip->sampleRate());
}

void AudioSource::setTime(float seconds) {
    if (!registered_) return;
    auto l = Audio::get().mixer().lock();
    if (!main_ || !main_->clip) return;
    const double frames = static_cast<double>(std::max(seconds, 0.0f)) * main_->clip->sampleRate();
    // Stops at the last frame, so seeking to 2 s in a one-second clip of 44100 frames lands on
    // 44099. The inner max keeps an empty clip at 0 instead of -1.
    main_->position = std::min(frames, std::max(0.0, main_->clip->frames() - 1.0));
}

void AudioSource::sync(const std::optional<AudioListenerPose>& listener) {
    const bool active = isActiveAndEnabled();
    // Acts on the change only. wasActive_ starts false, so the first sync() of an active source
    // counts as one, and enabling it again later starts the clip from the beginning.
    if (active && !wasActive_ && playOnAwake) play();
    if (!active && wasActive_) stop();
    wasActive_ = active;
    if (!main_ && shots_.empty()) return; // silent: nothing of it in the mixer

    AudioMixer& m = Audio::get().mixer();
    // Taken only now because play() and stop() above lock the same non-recursive mutex themselves.
    auto l = m.lock();
    if (main_) {
        if (!main_->playing) {
            m.remove(main_);
            main_.reset();
        } else {
            std::tie(main_->gainLeft, main_->gainRight) = gains(1.0f, listener);
            main_->pitch = pitch_;
            main_->loop = loop;
            main_->ignoreGlobalPause = ignoreListenerPause;
        }
    }
    std::erase_if(shots_, [&](const Shot& s) {
        if (s.voice->playing) return false;
        m.remove(s.voice);
        return true;
    });
    for (auto& s : shots_) {
        std::tie(s.voice->gainLeft, s.voice->gainRight) = gains(s.scale, listener);
        s.voice->pitch = pitch_;
        s.voice->ignoreGlobalPause = ignoreListenerPause;
    }
}
