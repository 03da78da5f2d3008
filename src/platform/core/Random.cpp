/*
 * Draws all numbers from one shared engine, so a seed repeats results only for the same order of
 * calls.
 */
#include "platform/core/Random.hpp"

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(12345);
    return e;
}

void Random::seed(std::uint64_t s) { engine().seed(s); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Drawn by hand: library distributions differ between standard libraries.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return min + static_cast<int>(engine()() % span);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // Keeps 53 bits, which a double holds exactly; dividing by 2^53 - 1 makes 1 reachable.
    double u = static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740991.0); // [0, 1]
    return static_cast<float>(min + (max - min) * u);
}
