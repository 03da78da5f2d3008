/*
 * Turns the screen size into a layout scale and a root frame measured in layout units, so frame
 * size times scale gives pixels again.
 */
#include "platform/ui/Canvas.hpp"
#include <cmath>
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

void Canvas::onCreate() { RectTransform::of(gameObject()); }

float Canvas::scaleFor(int w, int h) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return scaleFactor;
    // Blending logarithms mixes the ratios geometrically: with ratios 2 and 8 and a match of 0.5,
    // the logs 1 and 3 give 2, so the scale is 4.
    const float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * Math::clamp01(matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().get<Canvas>()) return false;
    return true;
}

UiFrame Canvas::rootFrame(const Canvas* canvas, int w, int h) {
    const float s = canvas ? canvas->scaleFor(w, h) : 1.0f;
    UiFrame f;
    f.scale = {s, s};
    f.rect = {0, 0, s > 0 ? w / s : 0.0f, s > 0 ? h / s : 0.0f};
    return f;
}
