#pragma once
#include <string_view>

/// Easing curves for tweens: each maps progress 0..1 to 0..1 with f(0) = 0 and f(1) = 1.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
};

namespace TweenEase {
/// The eased value of `t` (clamped to 0..1).
float apply(Ease ease, float t);
/// The curve of a name such as "OutQuad"; Linear for an unknown name.
Ease fromName(std::string_view name);
} // namespace TweenEase
