#pragma once
#include <cstdint>
#include <random>

/// The game's one seedable source of randomness.
class Random {
public:
    static void seed(std::uint64_t s);
    /// Uniform integer in [min, max); returns min when the range is empty.
    static int range(int min, int max);
    /// Uniform float in [min, max].
    static float range(float min, float max);
    /// Uniform float in [0, 1].
    static float value() { return range(0.0f, 1.0f); }

private:
    static std::mt19937_64& engine();
};
