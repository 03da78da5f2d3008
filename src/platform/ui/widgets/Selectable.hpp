#pragma once
#include "platform/scene/Component.hpp"
#include "platform/ui/UiGraphic.hpp"
#include "platform/ui/events/PointerHandler.hpp"
#include "platform/ui/events/SelectHandler.hpp"
#include "platform/ui/widgets/ColorBlock.hpp"
#include "platform/ui/widgets/Navigation.hpp"

/// Base of the widgets that take focus and input (button, slider, toggle): the
/// interactable switch, colour states tinting a target graphic, and navigation.
class Selectable : public Component, public PointerHandler, public SelectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// Tinted by the state; the graphic on the same object unless set otherwise.
    Ref<UiGraphic> targetGraphic;
    Navigation navigation;

    void onCreate() override;
    void onLateFrame() override;

    /// Interactable, and no enclosing canvas group switches interaction off.
    bool isInteractable() const;
    /// Derived from the event system each time: pointer over it, pressed, focused.
    State currentState() const;
    /// Makes this the event system's selected object.
    void select();

    /// The selectable navigation reaches from here in that direction, or nullptr.
    Selectable* findSelectableOnUp() const;
    Selectable* findSelectableOnDown() const;
    Selectable* findSelectableOnLeft() const;
    Selectable* findSelectableOnRight() const;
    /// The nearest interactable selectable whose centre lies in direction `dir` (screen
    /// axes, y up) from this one's edge, favouring close and well-aligned ones.
    Selectable* findSelectable(Vec2 dir) const;

    void onPointerDown(const PointerEventData& e) override;
    void onMove(const UiEventData& e) override;

protected:
    /// Moves focus to the neighbour in the direction, if there is an active one.
    void navigate(MoveDirection dir);
    void applyTint();
};
