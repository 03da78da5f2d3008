#pragma once
#include "platform/core/Math.hpp"

/// Size of the drawing surface in pixels.
struct ScreenSize {
    int width = 1280;
    int height = 720;
    bool operator==(const ScreenSize&) const = default;
};

/// A rectangle of pixels; `y` counts from the bottom edge of the screen.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

/// A half line in world space; `direction` has unit length.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 at(float distance) const { return origin + direction * distance; }
};
