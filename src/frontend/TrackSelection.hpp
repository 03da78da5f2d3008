#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarSelection;
class GameObject;
class Text;

/// On "TrackSelection": prepares the car page when the player goes back to it from the
/// track page (which panels show for the mode and player count).
class TrackSelection : public Component {
public:
    /// Car-selection sub-panels of players 2, 3 and 4.
    Ref<GameObject> J2, J3, J4;
    Ref<CarSelection> carSelection;
    /// The time-trial button, offered to a single player only.
    Ref<GameObject> button_Trial;
    /// Heading of the second car slot: "CPU" or "P2".
    Ref<Text> TextPlayer2;
    /// Player 2's browse buttons.
    Ref<GameObject> Buttons_Choose_Car;

    /// Going back to the car page: the panels and the second slot's heading follow the
    /// stored mode and player count, and empty car slots are filled again.
    void BackFromTrackSelection();
    /// The layout with one car-name label per player shows when the objects reference
    /// asks for more than four cars and not for players 1 and 2 only.
    void VKZ_ActivateMoreThan4Cars();
};
