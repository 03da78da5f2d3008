#pragma once
#include "platform/ui/UiRect.hpp"

/// Where a widget lies: its rectangle in its own layout units (relative to its pivot) and
/// the mapping of those units to screen pixels (pixels = offset + scale * local).
/// Layout happens in units; canvas scaling and transform scales only change the mapping.
struct UiFrame {
    UiRect rect;
    Vec2 offset{0};
    Vec2 scale{1};

    Vec2 toScreen(Vec2 local) const { return offset + scale * local; }
    Vec2 toLocal(Vec2 screen) const {
        return {scale.x != 0 ? (screen.x - offset.x) / scale.x : 0.0f,
                scale.y != 0 ? (screen.y - offset.y) / scale.y : 0.0f};
    }
    UiRect toScreen(const UiRect& local) const { return UiRect::fromMinMax(toScreen(local.min()), toScreen(local.max())); }
    UiRect screenRect() const { return toScreen(rect); }
};
