#pragma once
#include <cstdint>
#include <vector>

/// Procedural sound design: every clip the game plays is computed here, so the
/// repository carries no audio files. All generators are deterministic and return
/// mono samples in [-1, 1] at `rate` frames per second.
class Synth {
public:
    static constexpr int kRate = 44100;

    /// Engine drone: a 105 Hz fundamental with falling harmonics and a firing pulse,
    /// exactly one second long and made of whole periods, so it loops without a click;
    /// the car's pitch resamples it to follow the revs.
    static std::vector<float> engine(int rate = kRate);
    /// Tyre skid: band-limited noise with a faint squeal, cross-faded into a seamless loop.
    static std::vector<float> skid(int rate = kRate);
    /// Collision thump: a falling low sine under a short noise burst.
    static std::vector<float> impact(int rate = kRate);
    /// Countdown beeps: the short one for each number, the long higher one for the start.
    static std::vector<float> beep(int rate = kRate);
    static std::vector<float> beepLong(int rate = kRate);
    /// Menu feedback: a press click, a light tick for counters, a refused-choice buzz.
    static std::vector<float> click(int rate = kRate);
    static std::vector<float> tick(int rate = kRate);
    static std::vector<float> wrong(int rate = kRate);
    /// Gold pickup: two bright notes.
    static std::vector<float> coin(int rate = kRate);
    /// Short rising menu jingle ending on a chord.
    static std::vector<float> jingle(int rate = kRate);

private:
    /// A note of `seconds` at `hz` with the given partial amplitudes, an attack of
    /// `attack` seconds and an exponential decay of time constant `decay` (0 = none).
    static void addTone(std::vector<float>& out, int rate, double startSeconds, double seconds, double hz,
                        const std::vector<float>& partials, double attack, double decay, float gain);
    /// White noise from a fixed seed, so every build sounds the same.
    static std::vector<float> noise(int frames, std::uint32_t seed);
    /// Scales so the loudest sample has magnitude `peak`.
    static void normalise(std::vector<float>& s, float peak);
};
