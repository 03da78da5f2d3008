#pragma once
#include "platform/ui/events/UiEvent.hpp"
#include "platform/ui/widgets/Selectable.hpp"

/// A selectable that fires `onClick` when clicked with the pointer or submitted while
/// selected (Return, pad A).
class Button : public Selectable {
public:
    UiEvent<> onClick;

    /// Fires onClick when the button is active and interactable, as a click would.
    void press();
    void onPointerClick(const PointerEventData&) override { press(); }
    void onSubmit(const UiEventData&) override { press(); }
};
