#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/events/PointerHandler.hpp"
#include "platform/ui/events/SelectHandler.hpp"

class GameObject;

/// On a menu button: while the pointer is over it or it has the focus, its own arrow
/// marker shows and the markers of its neighbours hide.
class VKZ_ButtonTasks : public Component, public PointerHandler, public SelectHandler {
public:
    Ref<GameObject> objArrow_01, objArrow_02, objArrow_03;
    /// Which marker belongs to this button: 0, 1 or 2.
    int slotNumber = 0;

    void onPointerEnter(const PointerEventData&) override { showOwn(); }
    void onPointerExit(const PointerEventData&) override { hideAll(); }
    void onSelect(const UiEventData&) override { showOwn(); }
    void onDeselect(const UiEventData&) override { hideAll(); }
    /// Only hover: presses and clicks stay the button's.
    bool handlesPointer(UiEventType type) const override {
        return type == UiEventType::PointerEnter || type == UiEventType::PointerExit;
    }

private:
    void showOwn();
    void hideAll();
};
