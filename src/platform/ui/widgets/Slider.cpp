/*
 * Maps pointer positions and move steps to a value in a range, and the value back to the anchors
 * of the fill and handle. Input ends in setValue(), which constrains, redraws and then notifies if
 * the visible value changed. The raw number is kept in value_ and constrained again on each read,
 * so changing the limits takes effect without another set.
 */
#include "platform/ui/widgets/Slider.hpp"
#include <cmath>
#include "platform/scene/GameObject.hpp"
#include "platform/ui/UiSystem.hpp"

float Slider::constrain(float v) const {
    // Sorted because minValue may be the larger one, and std::clamp requires its low bound not to
    // exceed the high one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float before = value();
    setValueWithoutNotify(v);
    // Compares constrained values: with whole numbers, going from 3 to 3.4 still reads 3 and stays
    // silent.
    if (value() != before) onValueChanged.invoke(value());
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
    updateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would mean dividing by a zero range, so the position is 0.
    return minValue == maxValue ? 0.0f : Math::inverseLerp(minValue, maxValue, value());
}

void Slider::onLateFrame() {
    // Limits, direction and rectangles are public fields that change without a setter, so the
    // anchors are refreshed every late frame.
    updateVisuals();
    Selectable::onLateFrame();
}

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (isInteractable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
    if (isInteractable()) setFromPointer(e.position);
}

void Slider::onMove(const UiEventData& e) {
    const bool alongAxis = horizontal() ? (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)
                                        : (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down);
    // Moves across the axis go on to navigation, as do all moves while the slider is disabled.
    // Moves along the axis are used up here, so focus stays even at the end of the range.
    if (!alongAxis || !isInteractable()) {
        Selectable::onMove(e);
        return;
    }
    // Reversal flips the sense: on a RightToLeft slider, Left gives false != true, so it steps
    // toward maxValue.
    const bool towardMax = (e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up) != reversed();
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    setValue(value() + (towardMax ? step : -step));
}

void Slider::setFromPointer(Vec2 screenPoint) {
    // The track is the area the handle (or fill) moves in: its parent, or the slider.
    const RectTransform* track = handleRect ? handleRect.get() : fillRect.get();
    const GameObject* area = &gameObject();
    if (track && track->transform().parent()) area = &track->transform().parent()->gameObject();
    const ScreenSize s = UiSystem::screenSize();
    const UiRect r = RectTransform::frameOf(*area, s.width, s.height).screenRect();
    float n = horizontal() ? Math::inverseLerp(r.xMin(), r.xMax(), screenPoint.x)
                           : Math::inverseLerp(r.yMin(), r.yMax(), screenPoint.y);
    // On a track from x = 100 to 300, a pointer at 150 gives 0.25, or 0.75 when reversed.
    // setNormalizedValue() clamps, so dragging beyond the track holds the end value.
    if (reversed()) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        // For n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. Only the slider's own
        // axis is written; the cross axis keeps its anchors.
        fill->anchorMin[axis] = reversed() ? 1 - n : 0;
        fill->anchorMax[axis] = reversed() ? 1 : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        if (reversed()) n = 1 - n;
        handle->anchorMin[axis] = handle->anchorMax[axis] = n;
    }
}
