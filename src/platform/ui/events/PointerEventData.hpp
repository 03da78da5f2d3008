#pragma once
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/events/UiEventData.hpp"

class GameObject;

/// A pointer event: the mouse (id -1) or one touch (its finger id, 0 or more).
/// Positions are screen pixels from the bottom-left.
struct PointerEventData : UiEventData {
    static constexpr int kMouse = -1;
    int pointerId = kMouse;
    Vec2 position{0};
    Vec2 delta{0};          ///< movement since the previous frame
    Vec2 pressPosition{0};  ///< where the current press began
    Ref<GameObject> pointerPress; ///< the object that took the press, if any
};
