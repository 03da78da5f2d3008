#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/events/PointerHandler.hpp"

class Selectable;

/// The pointer takes the focus with it: a widget the mouse moves onto becomes the focused
/// one, so the mouse and the keys never light two widgets at once. Widgets the keys never
/// reach are left out.
class HoverFocus : public Component, public PointerHandler {
public:
    Ref<Selectable> widget;

    void onPointerEnter(const PointerEventData& e) override;
};
