#pragma once
#include "platform/core/Math.hpp"

/// Axis-aligned rectangle; in screen space it is in pixels with the origin at the
/// bottom-left corner of the screen and y growing upward.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges on the minimum side count as inside, those on the maximum side do not,
    /// so two widgets that touch never both claim a point.
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const UiRect&) const = default;

    static UiRect fromMinMax(Vec2 a, Vec2 b) {
        Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};
