/*
 * Computes sounds as mono samples from sines, seeded noise and simple filters. addTone() adds
 * notes into a shared buffer that grows as needed, while thud() shapes a falling sine and a
 * ready-made burst. Where normalise() is used it comes last, since filtering, mixing and fading
 * all change the peak. No state is kept between calls, so the same rate gives the same samples.
 */
#include "platform/audio/Synth.hpp"
#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;

int framesOf(double seconds, int rate) { return static_cast<int>(std::lround(seconds * rate)); }

/// One-pole low-pass; `cutoff` in Hz.
void lowPass(std::vector<float>& s, int rate, double cutoff) {
    // The share of the gap to the input closed per sample: 1800 Hz at a rate of 44100 gives about
    // 0.23. A higher cutoff brings it nearer to 1, so the output follows faster.
    double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
    double y = 0;
    for (float& v : s) {
        y += a * (v - y);
        v = static_cast<float>(y);
    }
}

void highPass(std::vector<float>& s, int rate, double cutoff) {
    // lowPass() works in place, so it gets a copy; what it keeps is then taken away from the
    // original.
    std::vector<float> low = s;
    lowPass(low, rate, cutoff);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}
} // namespace

std::vector<float> Synth::thud(int rate, const Thud& d, const std::vector<float>& burst, float peak) {
    const int n = framesOf(d.seconds, rate);
    std::vector<float> s(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double hz = d.baseHz + d.dropHz * std::exp(-t / d.dropTime); // falls in pitch as it dies
        // The phase is summed step by step because hz changes: sin(2π · hz · t) would shift the
        // whole past phase with each new hz and sweep the pitch wrongly.
        phase += kTwoPi * hz / rate;
        double body = std::sin(phase) * std::exp(-t / d.bodyDecay);
        double crack = burst[i] * std::exp(-t / d.burstDecay);
        // The decays never quite reach zero, so the last 10 ms fade linearly: 5 ms before the end
        // the factor is 0.5.
        double tail = std::min(1.0, (d.seconds - t) / 0.01);
        s[i] = static_cast<float>((d.body * body + d.burst * crack) * tail);
    }
    normalise(s, peak);
    return s;
}

void Synth::addTone(std::vector<float>& out, int rate, double startSeconds, double seconds, double hz,
                    const std::vector<float>& partials, double attack, double decay, float gain) {
    int start = framesOf(startSeconds, rate);
    int n = framesOf(seconds, rate);
    // Grows with silence and never shrinks, so notes can overlap and be added in any order.
    if (static_cast<int>(out.size()) < start + n) out.resize(start + n, 0.0f);
    // The quarter limits the fade of notes under 20 ms: a 12 ms note fades for 3 ms.
    double release = std::min(0.005, seconds * 0.25); // a few ms fade-out removes the end click
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double env = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        if (decay > 0) env *= std::exp(-t / decay);
        env *= std::min(1.0, (seconds - t) / release);
        double v = 0;
        // Entry k sounds at (k + 1) · hz, so {1, 0, 0.25} is the fundamental plus a quarter of the
        // third harmonic.
        for (std::size_t k = 0; k < partials.size(); ++k)
            v += partials[k] * std::sin(kTwoPi * hz * static_cast<double>(k + 1) * t);
        out[start + i] += static_cast<float>(v * env * gain);
    }
}

std::vector<float> Synth::noise(int frames, std::uint32_t seed) {
    std::vector<float> s(frames);
    // Xorshift never leaves zero, so a zero seed would yield a constant -1.
    std::uint32_t x = seed ? seed : 1u;
    for (float& v : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Maps the 32-bit range onto -1 to 1: 2^31 becomes 0.
        v = static_cast<float>(x) / 2147483648.0f - 1.0f;
    }
    return s;
}

void Synth::normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // Silence has no peak to scale by, and dividing by it would fill the buffer with NaN.
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
}

std::vector<float> Synth::engine(int rate) {
    // 105 Hz and the 35 Hz firing pulse both fit a whole number of times into one second.
    const double f0 = 105.0, pulse = 35.0;
    const float harmonics[] = {1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f};
    std::vector<float> s(rate);
    for (int i = 0; i < rate; ++i) {
        double t = static_cast<double>(i) / rate;
        double v = 0;
        for (int k = 0; k < 6; ++k) v += harmonics[k] * std::sin(kTwoPi * f0 * (k + 1) * t + k * 0.7);
        // Swings the level between 0.5 and 1, 35 times a second.
        double firing = 0.75 + 0.25 * std::sin(kTwoPi * pulse * t);
        s[i] = static_cast<float>(v * firing);
    }
    normalise(s, 0.6f);
    return s;
}

std::vector<float> Synth::skid(int rate) {
    const int n = rate;
    const int fade = rate / 50; // 20 ms cross-fade joins the end to the start
    std::vector<float> s = noise(n + fade, 0x5eed1234u);
    highPass(s, rate, 900.0);
    lowPass(s, rate, 2600.0);
    // 900 whole cycles fit into n samples, so the squeal has the same phase at i and n + i and
    // passes the cross-fade unchanged.
    for (int i = 0; i < n + fade; ++i) s[i] += 0.12f * static_cast<float>(std::sin(kTwoPi * 900.0 * i / rate));
    for (int i = 0; i < fade; ++i) {
        float w = static_cast<float>(i) / fade;
        // At i = 0 this is purely s[n], the natural successor of s[n - 1], so the jump from the
        // last sample to the first is smooth. The weight then shifts to the original start.
        s[i] = s[i] * w + s[n + i] * (1.0f - w);
    }
    s.resize(n);
    normalise(s, 0.45f);
    return s;
}

std::vector<float> Synth::impact(int rate) {
    const Thud d{0.35, 40.0, 60.0, 0.05, 0.09, 0.025, 0.8, 0.6};
    // thud() reads one burst sample per clip frame, so both lengths come from d.seconds.
    std::vector<float> burst = noise(framesOf(d.seconds, rate), 0xb00du);
    lowPass(burst, rate, 1800.0);
    return thud(rate, d, burst, 0.8f);
}

std::vector<float> Synth::beep(int rate) {
    std::vector<float> s;
    // The partials sum to 1.15, so at gain 0.5 the peak stays below 0.58 without normalising.
    addTone(s, rate, 0, 0.15, 880.0, {1.0f, 0.15f}, 0.004, 0, 0.5f);
    return s;
}

std::vector<float> Synth::beepLong(int rate) {
    std::vector<float> s;
    addTone(s, rate, 0, 0.6, 1320.0, {1.0f, 0.15f}, 0.004, 0.5, 0.55f);
    return s;
}

std::vector<float> Synth::click(int rate) {
    const int n = framesOf(0.03, rate);
    std::vector<float> s = noise(n, 0xc11cu);
    highPass(s, rate, 1500.0);
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // By 30 ms the decay is down to exp(-5), about 0.007, so hardly anything is cut off at the
        // end.
        s[i] = static_cast<float>((0.5 * s[i] + 0.5 * std::sin(kTwoPi * 2000.0 * t)) * std::exp(-t / 0.006));
    }
    normalise(s, 0.5f);
    return s;
}

std::vector<float> Synth::tick(int rate) {
    std::vector<float> s;
    addTone(s, rate, 0, 0.02, 4000.0, {1.0f}, 0.0005, 0.004, 0.4f);
    return s;
}

std::vector<float> Synth::wrong(int rate) {
    std::vector<float> s;
    // Odd partials only: a hollow square-ish buzz, stepping down.
    const std::vector<float> buzz = {1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f};
    addTone(s, rate, 0.0, 0.12, 196.0, buzz, 0.003, 0, 0.35f);
    addTone(s, rate, 0.13, 0.2, 147.0, buzz, 0.003, 0.15, 0.35f);
    return s;
}

std::vector<float> Synth::coin(int rate) {
    std::vector<float> s;
    addTone(s, rate, 0.0, 0.08, 987.77, {1.0f, 0.0f, 0.25f}, 0.002, 0, 0.45f);
    addTone(s, rate, 0.08, 0.32, 1318.51, {1.0f, 0.0f, 0.25f}, 0.002, 0.12, 0.45f);
    return s;
}

std::vector<float> Synth::jingle(int rate) {
    std::vector<float> s;
    const std::vector<float> soft = {1.0f, 0.0f, 0.11f, 0.0f, 0.04f}; // triangle-like
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};         // C5 E5 G5 C6
    // Notes start 0.14 s apart but last 0.16 s, overlapping by 20 ms. The fourth ends at 0.42 +
    // 0.16 = 0.58 s, just where the chord enters.
    for (int i = 0; i < 4; ++i) addTone(s, rate, 0.14 * i, 0.16, notes[i], soft, 0.005, 0.2, 0.35f);
    for (double hz : {523.25, 659.25, 783.99}) addTone(s, rate, 0.58, 0.6, hz, soft, 0.01, 0.3, 0.25f);
    normalise(s, 0.7f);
    return s;
}

std::vector<float> Synth::menuMusic(int rate) {
    const double bar = 2.0; // 120 beats a minute, four to the bar
    // The last pad, bass and arpeggio notes all end at 8 s, so addTone() does not lengthen the
    // loop.
    std::vector<float> s(framesOf(4 * bar, rate), 0.0f);
    const std::vector<float> pad = {1.0f, 0.0f, 0.11f};
    const std::vector<float> pluck = {1.0f, 0.25f, 0.08f};
    // C, A minor, F, G: the bass root, then the three chord tones.
    const double chords[4][4] = {{130.81, 261.63, 329.63, 392.00},
                                 {110.00, 220.00, 261.63, 329.63},
                                 {87.31, 174.61, 220.00, 261.63},
                                 {98.00, 196.00, 246.94, 293.66}};
    // Indices into a chord row; 0, the bass root, is left out. Doubling the frequency below puts
    // the arpeggio an octave above the pad.
    const int arpeggio[8] = {1, 2, 3, 2, 1, 2, 3, 2};
    for (int c = 0; c < 4; ++c) {
        const double at = c * bar;
        for (int k = 1; k < 4; ++k) addTone(s, rate, at, bar, chords[c][k], pad, 0.35, 0.9, 0.16f);
        for (int beat : {0, 2}) addTone(s, rate, at + beat * 0.5, 1.0, chords[c][0], {1.0f, 0.3f}, 0.01, 0.35, 0.3f);
        for (int e = 0; e < 8; ++e)
            addTone(s, rate, at + e * 0.25, 0.25, 2 * chords[c][arpeggio[e]], pluck, 0.004, 0.09, 0.09f);
    }
    normalise(s, 0.45f);
    return s;
}

std::vector<float> Synth::menuSubmit(int rate) {
    std::vector<float> s;
    addTone(s, rate, 0, 0.09, 1046.5, {1.0f, 0.3f, 0.1f}, 0.001, 0.025, 0.5f);
    addTone(s, rate, 0, 0.06, 1568.0, {1.0f}, 0.001, 0.015, 0.25f); // the fifth above brightens the attack
    std::vector<float> snap = noise(framesOf(0.006, rate), 0x5b17u);
    highPass(snap, rate, 3000.0);
    // The snap's 6 ms fit inside the 90 ms tone already in s, which keeps s[i] in range.
    for (std::size_t i = 0; i < snap.size(); ++i)
        s[i] += 0.3f * snap[i] * (1.0f - static_cast<float>(i) / static_cast<float>(snap.size()));
    normalise(s, 0.55f);
    return s;
}

std::vector<float> Synth::menuMove(int rate) {
    std::vector<float> s;
    addTone(s, rate, 0, 0.035, 1760.0, {1.0f, 0.2f}, 0.001, 0.008, 0.3f);
    // With a single note this cancels the gain passed above; the peak given here sets the level.
    normalise(s, 0.3f);
    return s;
}

std::vector<float> Synth::stamp(int rate) {
    // The pitch starts at 48 + 90 = 138 Hz and sinks towards 48.
    const Thud d{0.45, 48.0, 90.0, 0.04, 0.12, 0.018, 0.9, 0.5};
    std::vector<float> slap = noise(framesOf(d.seconds, rate), 0x57a3u);
    highPass(slap, rate, 600.0);
    lowPass(slap, rate, 5000.0);
    return thud(rate, d, slap, 0.85f);
}
