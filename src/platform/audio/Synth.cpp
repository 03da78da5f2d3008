#include "platform/audio/Synth.hpp"
#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;

int framesOf(double seconds, int rate) { return static_cast<int>(std::lround(seconds * rate)); }

/// One-pole low-pass; `cutoff` in Hz.
void lowPass(std::vector<float>& s, int rate, double cutoff) {
    double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
    double y = 0;
    for (float& v : s) {
        y += a * (v - y);
        v = static_cast<float>(y);
    }
}

void highPass(std::vector<float>& s, int rate, double cutoff) {
    std::vector<float> low = s;
    lowPass(low, rate, cutoff);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}
} // namespace

void Synth::addTone(std::vector<float>& out, int rate, double startSeconds, double seconds, double hz,
                    const std::vector<float>& partials, double attack, double decay, float gain) {
    int start = framesOf(startSeconds, rate);
    int n = framesOf(seconds, rate);
    if (static_cast<int>(out.size()) < start + n) out.resize(start + n, 0.0f);
    double release = std::min(0.005, seconds * 0.25); // a few ms fade-out removes the end click
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double env = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        if (decay > 0) env *= std::exp(-t / decay);
        env *= std::min(1.0, (seconds - t) / release);
        double v = 0;
        for (std::size_t k = 0; k < partials.size(); ++k)
            v += partials[k] * std::sin(kTwoPi * hz * static_cast<double>(k + 1) * t);
        out[start + i] += static_cast<float>(v * env * gain);
    }
}

std::vector<float> Synth::noise(int frames, std::uint32_t seed) {
    std::vector<float> s(frames);
    std::uint32_t x = seed ? seed : 1u;
    for (float& v : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = static_cast<float>(x) / 2147483648.0f - 1.0f;
    }
    return s;
}

void Synth::normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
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
    for (int i = 0; i < n + fade; ++i) s[i] += 0.12f * static_cast<float>(std::sin(kTwoPi * 900.0 * i / rate));
    for (int i = 0; i < fade; ++i) {
        float w = static_cast<float>(i) / fade;
        s[i] = s[i] * w + s[n + i] * (1.0f - w);
    }
    s.resize(n);
    normalise(s, 0.45f);
    return s;
}

std::vector<float> Synth::impact(int rate) {
    const double seconds = 0.35;
    const int n = framesOf(seconds, rate);
    std::vector<float> s(n);
    std::vector<float> burst = noise(n, 0xb00du);
    lowPass(burst, rate, 1800.0);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double hz = 40.0 + 60.0 * std::exp(-t / 0.05); // the thump falls in pitch as it dies
        phase += kTwoPi * hz / rate;
        double body = std::sin(phase) * std::exp(-t / 0.09);
        double crack = burst[i] * std::exp(-t / 0.025);
        double tail = std::min(1.0, (seconds - t) / 0.01);
        s[i] = static_cast<float>((0.8 * body + 0.6 * crack) * tail);
    }
    normalise(s, 0.8f);
    return s;
}

std::vector<float> Synth::beep(int rate) {
    std::vector<float> s;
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
    for (int i = 0; i < 4; ++i) addTone(s, rate, 0.14 * i, 0.16, notes[i], soft, 0.005, 0.2, 0.35f);
    for (double hz : {523.25, 659.25, 783.99}) addTone(s, rate, 0.58, 0.6, hz, soft, 0.01, 0.3, 0.25f);
    normalise(s, 0.7f);
    return s;
}
