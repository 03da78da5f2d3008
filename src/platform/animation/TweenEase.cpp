/*
 * Computes easing curves as closed formulas of clamped progress and looks curves up by name. Out
 * curves are In curves mirrored through u = 1 - t, and InOut curves join one half of each at the
 * midpoint.
 */
#include "platform/animation/TweenEase.hpp"
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {
constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;
} // namespace

float TweenEase::apply(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - u * u;
    // Both halves meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 2 * 0.0625 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

Ease TweenEase::fromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Ease>, 10> names{{
        {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
    }};
    // The match is exact and case-sensitive, so "outquad" falls through to Linear.
    for (auto [n, e] : names)
        if (n == name) return e;
    return Ease::Linear;
}
