#pragma once
#include "platform/ui/events/UiEventData.hpp"

/// A component that reacts to focus: being selected or deselected, and the navigation
/// input sent to the selected object (move, submit, cancel).
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void onSelect(const UiEventData&) {}
    virtual void onDeselect(const UiEventData&) {}
    virtual void onMove(const UiEventData&) {}
    virtual void onSubmit(const UiEventData&) {}
    virtual void onCancel(const UiEventData&) {}
};
