/*
 * Computes where a widget lies by climbing its parents to a root and applying one childFrame step
 * per level on the way back down. Frames are not stored here, so a changed anchor, pivot or size
 * takes effect at the next query. The placing methods only rewrite the fields that those steps
 * read.
 */
#include "platform/ui/RectTransform.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiSystem.hpp"

UiRect RectTransform::rect() const {
    const ScreenSize s = UiSystem::screenSize();
    return frameOf(gameObject(), s.width, s.height).rect;
}

UiRect RectTransform::screenRect(int w, int h) const { return frameOf(gameObject(), w, h).screenRect(); }

RectTransform& RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With a centred pivot, uneven margins shift the box by half their difference. In a parent 200
    // wide, left 10 and right 30 give a shift of -10 and a width of 160, so the box spans 10 to
    // 170.
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    return *this;
}

void RectTransform::setSize(Vec2 size, int w, int h) {
    const Vec2 current = frameOf(gameObject(), w, h).rect.size();
    // Adding the difference leaves the anchor span out: with a span of 200 and a delta of -40 the
    // size is 160, and asking for 100 makes the delta -100.
    sizeDelta += size - current;
}

UiFrame RectTransform::childFrame(const UiFrame& parent, const RectTransform* rt, Vec2 localScale) {
    const UiRect& p = parent.rect;
    const Vec2 aMin = rt ? rt->anchorMin : Vec2{0}, aMax = rt ? rt->anchorMax : Vec2{1};
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f};
    const Vec2 lo = p.min() + aMin * p.size(), hi = p.min() + aMax * p.size();
    const Vec2 size = (hi - lo) + (rt ? rt->sizeDelta : Vec2{0});
    // The pivot point comes from the anchor span, not from the final size, so changing sizeDelta
    // grows the box around a fixed pivot.
    const Vec2 pivotAt = lo + (hi - lo) * pivot + (rt ? rt->anchoredPosition : Vec2{0});
    UiFrame f;
    f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    f.offset = parent.toScreen(pivotAt);
    f.scale = parent.scale * localScale;
    return f;
}

UiFrame RectTransform::frameOf(const GameObject& g, int w, int h) {
    const Canvas* canvas = g.get<Canvas>();
    Transform* parent = g.transform.parent();
    // Ends the recursion: a root canvas takes its frame from the screen, and so does an object
    // with no parent.
    if (!parent || (canvas && canvas->isRootCanvas())) return Canvas::rootFrame(canvas, w, h);
    const Vec3& s = g.transform.localScale;
    return childFrame(frameOf(parent->gameObject(), w, h), g.get<RectTransform>(), {s.x, s.y});
}

RectTransform& RectTransform::of(GameObject& g) {
    if (auto* rt = g.get<RectTransform>()) return *rt;
    return *g.add<RectTransform>();
}
