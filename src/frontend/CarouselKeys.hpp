#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/events/SelectHandler.hpp"

class UIButtons;

/// On a button of the track page: left and right (arrow keys, stick, d-pad) browse the
/// track carousel while the button has the focus, so keyboard and pad players turn it
/// without leaving their button.
class CarouselKeys : public Component, public SelectHandler {
public:
    Ref<UIButtons> carousel;

    void onMove(const UiEventData& e) override;
};
