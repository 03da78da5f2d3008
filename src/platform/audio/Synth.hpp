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
    /// Menu music: an eight-second loop of four soft chords over a bass and a quiet
    /// arpeggio; every note ends inside the loop, so it repeats without a seam.
    static std::vector<float> menuMusic(int rate = kRate);
    /// Menu buttons: a bright blip when one is pressed, a softer, shorter tick when the
    /// focus moves.
    static std::vector<float> menuSubmit(int rate = kRate);
    static std::vector<float> menuMove(int rate = kRate);
    /// The stamp of the result boards landing: a heavy low thud under a paper slap.
    static std::vector<float> stamp(int rate = kRate);

private:
    /// A falling low sine under a noise burst: the shape of the collision and the stamp.
    struct Thud {
        double seconds;              ///< length of the clip
        double baseHz, dropHz;       ///< the pitch falls from base + drop to base...
        double dropTime;             ///< ...with this time constant (s)
        double bodyDecay, burstDecay; ///< decay time constants of the sine and the burst (s)
        double body, burst;          ///< mix of the two
    };
    /// `burst` holds at least the clip's frames; the result is scaled to `peak`.
    static std::vector<float> thud(int rate, const Thud& d, const std::vector<float>& burst, float peak);
    /// A note of `seconds` at `hz` with the given partial amplitudes, an attack of
    /// `attack` seconds and an exponential decay of time constant `decay` (0 = none).
    static void addTone(std::vector<float>& out, int rate, double startSeconds, double seconds, double hz,
                        const std::vector<float>& partials, double attack, double decay, float gain);
    /// White noise from a fixed seed, so every build sounds the same.
    static std::vector<float> noise(int frames, std::uint32_t seed);
    /// Scales so the loudest sample has magnitude `peak`.
    static void normalise(std::vector<float>& s, float peak);
};
