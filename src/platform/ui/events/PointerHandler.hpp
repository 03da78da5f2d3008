#pragma once
#include "platform/ui/events/PointerEventData.hpp"

/// A component that reacts to the pointer over its widget. The event system sends
/// enter / exit to every object along the hovered chain, and down / up / click / drag to
/// the nearest object, from the one hit upward, that takes that kind.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerEnter(const PointerEventData&) {}
    virtual void onPointerExit(const PointerEventData&) {}
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    /// Whether this handler takes events of that kind (all, unless overridden).
    virtual bool handlesPointer(UiEventType) const { return true; }
};
