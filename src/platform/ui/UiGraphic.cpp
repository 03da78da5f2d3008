/*
 * Gives each graphic a RectTransform when it is created and works out the colour it draws with.
 */
#include "platform/ui/UiGraphic.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

void UiGraphic::onCreate() { RectTransform::of(gameObject()); }

RectTransform& UiGraphic::rectTransform() const { return RectTransform::of(gameObject()); }

Vec4 UiGraphic::finalColor(Vec4 base, float alpha) const {
    Vec4 c = base * tint;
    c.a *= alpha;
    return c;
}
