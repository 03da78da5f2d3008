#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// An immutable mono sound. Clips are shared between sources and the mixer thread.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return rate_; }
    int frames() const { return static_cast<int>(samples_.size()); }
    /// Seconds at pitch 1.
    float length() const { return rate_ > 0 ? static_cast<float>(samples_.size()) / rate_ : 0.0f; }
    const std::vector<float>& samples() const { return samples_; }
    /// Linearly interpolated sample at a fractional frame; past the end it reads the
    /// start again when `loop`, else silence.
    float sampleAt(double frame, bool loop) const;

    /// The synthesised clip of that name (see names()), made once and then shared;
    /// nullptr, with a log line, for an unknown name.
    static std::shared_ptr<const AudioClip> named(std::string_view name);
    /// "engine", "skid", "impact", "beep", "beepLong", "click", "tick", "wrong", "coin", "jingle",
    /// "menuMusic", "menuSubmit", "menuMove", "stamp".
    static std::vector<std::string> names();

    static std::shared_ptr<const AudioClip> engine() { return named("engine"); }
    static std::shared_ptr<const AudioClip> skid() { return named("skid"); }
    static std::shared_ptr<const AudioClip> impact() { return named("impact"); }
    static std::shared_ptr<const AudioClip> beep() { return named("beep"); }
    static std::shared_ptr<const AudioClip> beepLong() { return named("beepLong"); }
    static std::shared_ptr<const AudioClip> click() { return named("click"); }
    static std::shared_ptr<const AudioClip> tick() { return named("tick"); }
    static std::shared_ptr<const AudioClip> wrong() { return named("wrong"); }
    static std::shared_ptr<const AudioClip> coin() { return named("coin"); }
    static std::shared_ptr<const AudioClip> jingle() { return named("jingle"); }
    static std::shared_ptr<const AudioClip> menuMusic() { return named("menuMusic"); }
    static std::shared_ptr<const AudioClip> menuSubmit() { return named("menuSubmit"); }
    static std::shared_ptr<const AudioClip> menuMove() { return named("menuMove"); }
    static std::shared_ptr<const AudioClip> stamp() { return named("stamp"); }

private:
    std::string name_;
    int rate_;
    std::vector<float> samples_;
};
