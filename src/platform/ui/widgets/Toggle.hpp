#pragma once
#include "platform/ui/events/UiEvent.hpp"
#include "platform/ui/widgets/Selectable.hpp"

class ToggleGroup;

/// An on/off switch flipped by a click or a submit; its check graphic is drawn only
/// while it is on.
class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;
    Ref<UiGraphic> graphic;  ///< the check mark (optional)
    Ref<ToggleGroup> group;  ///< exclusive set (optional)

    bool isOn() const { return isOn_; }
    /// Switches; listeners hear it when the state changed. In a group without
    /// allowSwitchOff, the last toggle on stays on.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onStart() override { showGraphic(); }
    void onLateFrame() override;
    void onPointerClick(const PointerEventData&) override { flip(); }
    void onSubmit(const UiEventData&) override { flip(); }

private:
    void flip();
    bool apply(bool on);
    void showGraphic();
    bool isOn_ = true;
};
