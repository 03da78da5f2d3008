/*
 * Makes named sounds on demand and reads them at fractional positions. A fixed table maps each
 * name to a synthesis function; named runs it on the first request and caches the clip, so later
 * requests share the same samples.
 */
#include "platform/audio/AudioClip.hpp"
#include <cmath>
#include <map>
#include <mutex>
#include "platform/audio/Synth.hpp"
#include "platform/core/Log.hpp"

namespace {
using Generator = std::vector<float> (*)(int);

const std::vector<std::pair<std::string, Generator>>& generators() {
    static const std::vector<std::pair<std::string, Generator>> g = {
        {"engine", &Synth::engine}, {"skid", &Synth::skid},   {"impact", &Synth::impact},
        {"beep", &Synth::beep},     {"beepLong", &Synth::beepLong}, {"click", &Synth::click},
        {"tick", &Synth::tick},     {"wrong", &Synth::wrong}, {"coin", &Synth::coin},
        {"jingle", &Synth::jingle}, {"menuMusic", &Synth::menuMusic}, {"menuSubmit", &Synth::menuSubmit},
        {"menuMove", &Synth::menuMove}, {"stamp", &Synth::stamp},
    };
    return g;
}
} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), rate_(sampleRate), samples_(std::move(samples)) {}

float AudioClip::sampleAt(double frame, bool loop) const {
    const auto n = static_cast<double>(samples_.size());
    // The empty check also protects the code below, which divides by the frame count and indexes
    // the samples.
    if (n == 0 || frame < 0) return 0.0f;
    if (frame >= n) {
        if (!loop) return 0.0f;
        frame = std::fmod(frame, n);
    }
    auto i = static_cast<std::size_t>(frame);
    double f = frame - static_cast<double>(i);
    std::size_t j = i + 1;
    // The last frame blends towards the first sample when looping, otherwise towards silence. For
    // samples 0.2 and 1.0, frame 1.5 gives 0.6 looped and 0.5 not.
    float next = j < samples_.size() ? samples_[j] : (loop ? samples_[0] : 0.0f);
    return static_cast<float>(samples_[i] + (next - samples_[i]) * f);
}

std::shared_ptr<const AudioClip> AudioClip::named(std::string_view name) {
    static std::mutex m;
    // The transparent comparator lets find take the string_view without building a string. The
    // cache holds a reference to each clip, so a clip once made stays until the program ends.
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    // Held during synthesis too, so two threads asking for the same new name cannot both generate
    // it; the second waits and gets the cached clip.
    std::lock_guard lock(m);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    for (const auto& [n, gen] : generators())
        if (n == name) {
            auto clip = std::make_shared<const AudioClip>(n, Synth::kRate, gen(Synth::kRate));
            cache.emplace(n, clip);
            return clip;
        }
    // Failures are not cached, so each request for an unknown name searches the table and logs
    // again.
    Log::line("Audio: no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

std::vector<std::string> AudioClip::names() {
    std::vector<std::string> out;
    for (const auto& g : generators()) out.push_back(g.first);
    return out;
}
