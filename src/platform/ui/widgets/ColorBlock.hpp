#pragma once
#include "platform/core/Math.hpp"

/// Tints of a selectable's target graphic per state.
struct ColorBlock {
    Vec4 normalColor{1, 1, 1, 1};
    Vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    Vec4 selectedColor{0.96f, 0.96f, 0.96f, 1};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};
