#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;

/// On "ObjectsReference": the car-selection panels of the menu and the two layout switches
/// that the mode choice, the car page and the track page read.
class objRef_MainMenu : public Component {
public:
    Ref<GameObject> carSelection_J1, carSelection_J2, carSelection_J3, carSelection_J4;
    /// The layout with one car-name label per player, used when showMoreThan4Cars is set.
    Ref<GameObject> carSelection_J4Plus;
    /// Player 2's 3D preview camera inside that layout.
    Ref<GameObject> J4Plus_J2_Camera3D;
    /// Offer car choice to players 1 and 2 only.
    bool showOnlyP1andP2 = false;
    bool showMoreThan4Cars = true;
};
