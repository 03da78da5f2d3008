#pragma once
#include <array>
#include <functional>
#include "platform/scene/Component.hpp"
#include "platform/ui/events/PointerHandler.hpp"
#include "platform/ui/events/SelectHandler.hpp"
#include "platform/ui/events/UiEvent.hpp"

/// Listeners per widget event kind, set up by code (touch buttons listen to pointer down
/// and up). It takes pointer events only of the kinds it has listeners for, so a trigger
/// for presses does not swallow the clicks of a button above it. Listeners of pointer
/// kinds receive a PointerEventData.
class EventTrigger : public Component, public PointerHandler, public SelectHandler {
public:
    using Listener = std::function<void(const UiEventData&)>;

    /// Returns an id for removeListener.
    int addListener(UiEventType type, Listener fn) { return entry(type).addListener(std::move(fn)); }
    void removeListener(UiEventType type, int id) { entry(type).removeListener(id); }
    void removeAllListeners(UiEventType type) { entry(type).removeAllListeners(); }
    bool hasListeners(UiEventType type) const { return entries_[index(type)].listenerCount() > 0; }
    /// Fires the listeners of that kind.
    void invoke(const UiEventData& e) const { entries_[index(e.type)].invoke(e); }

    bool handlesPointer(UiEventType type) const override { return hasListeners(type); }
    void onPointerEnter(const PointerEventData& e) override { invoke(e); }
    void onPointerExit(const PointerEventData& e) override { invoke(e); }
    void onPointerDown(const PointerEventData& e) override { invoke(e); }
    void onPointerUp(const PointerEventData& e) override { invoke(e); }
    void onPointerClick(const PointerEventData& e) override { invoke(e); }
    void onDrag(const PointerEventData& e) override { invoke(e); }
    void onSelect(const UiEventData& e) override { invoke(e); }
    void onDeselect(const UiEventData& e) override { invoke(e); }
    void onMove(const UiEventData& e) override { invoke(e); }
    void onSubmit(const UiEventData& e) override { invoke(e); }
    void onCancel(const UiEventData& e) override { invoke(e); }

private:
    static std::size_t index(UiEventType t) { return static_cast<std::size_t>(t); }
    UiEvent<const UiEventData&>& entry(UiEventType t) { return entries_[index(t)]; }
    std::array<UiEvent<const UiEventData&>, kUiEventTypeCount> entries_;
};
