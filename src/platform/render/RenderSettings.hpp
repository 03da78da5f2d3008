#pragma once
#include "platform/core/Math.hpp"

/// Per-scene look: sky and distance fog. A scene's recipe sets it; it returns to the
/// defaults whenever a scene is unloaded.
struct RenderSettings {
    Vec4 skyColor{0.52f, 0.72f, 0.92f, 1};
    bool fog = false;
    Vec4 fogColor{0.7f, 0.78f, 0.86f, 1};
    float fogStart = 60;  ///< distance from the camera where fog begins (units)
    float fogEnd = 400;   ///< distance where fog hides everything (units)

    static RenderSettings& current();
    static void reset() { current() = RenderSettings{}; }
};
