#pragma once
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/events/UiEvent.hpp"
#include "platform/ui/widgets/Selectable.hpp"

/// A value between `minValue` and `maxValue` set by dragging along the widget or by
/// moving along its axis while selected (a tenth of the range, or 1 for whole numbers).
/// The fill and handle rectangles follow the value through their anchors.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;   ///< stretched from the start to the value (optional)
    Ref<RectTransform> handleRect; ///< placed at the value (optional)

    /// The value clamped to the range (rounded with whole numbers).
    float value() const { return constrain(value_); }
    /// Sets the value; listeners hear it when it changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * Math::clamp01(n)); }

    void onStart() override { updateVisuals(); }
    void onLateFrame() override;
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onMove(const UiEventData& e) override;

private:
    float constrain(float v) const;
    bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    void setFromPointer(Vec2 screenPoint);
    void updateVisuals();
    float value_ = 0;
};
