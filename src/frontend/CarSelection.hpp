#pragma once
#include "platform/scene/Component.hpp"

/// The car-selection screen: a live preview of the chosen car per slot, browsed by the
/// players with keys, pad buttons, sticks or the on-screen arrows; every change is stored
/// under the slot's "Player_" keys at once.
class CarSelection : public Component {
public:
    /// Fills the empty car slots again when the player comes back from the track page.
    void initCarSelectionFromTrackSelection();
};
