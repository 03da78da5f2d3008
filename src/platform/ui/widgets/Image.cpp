/*
 * Turns the image's settings into one quad: the rectangle is fitted to the sprite's aspect, then
 * cut to the filled part together with its texture coordinates, and added to the draw list in
 * screen space.
 */
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/UiSystem.hpp"

void Image::setNativeSize() {
    if (!sprite) return;
    const ScreenSize s = UiSystem::screenSize();
    rectTransform().setSize({sprite->width(), sprite->height()}, s.width, s.height);
}

void Image::draw(UiDrawList& list, const UiFrame& frame, float alpha) const {
    UiRect r = frame.rect;
    if (preserveAspect && sprite && r.width > 0 && r.height > 0) {
        const float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
        const Vec2 c = r.center();
        // A 200 x 100 rectangle with a square sprite has 2 > 1 and becomes 100 x 100, centred.
        const Vec2 size = r.width / r.height > aspect ? Vec2{r.height * aspect, r.height} : Vec2{r.width, r.width / aspect};
        r = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
    // uv (left, top) and (right, bottom) shrink with the filled part.
    Vec2 uvTL{0, 0}, uvBR{1, 1};
    if (type == Type::Filled) {
        const float f = Math::clamp01(fillAmount);
        const bool fromStart = fillOrigin == FillOrigin::Start;
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.width * f;
            // At f = 0.25 from the end, a width of 200 keeps its last 50 and u runs from 0.75 to
            // 1, so the picture is cut, not squeezed.
            if (fromStart) { uvBR.x = f; } else { r.x += r.width - w; uvTL.x = 1 - f; }
            r.width = w;
        } else {
            const float h = r.height * f;
            // y points up but v runs down, so filling from the start keeps the bottom: f = 0.25
            // shows v from 0.75 to 1.
            if (fromStart) { uvTL.y = 1 - f; } else { r.y += r.height - h; uvBR.y = f; }
            r.height = h;
        }
    }
    list.add({frame.toScreen(r), uvTL, uvBR, finalColor(color, alpha), sprite});
}
