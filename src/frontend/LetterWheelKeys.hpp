#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/events/SelectHandler.hpp"

class LeaderboardSystem;

/// On a button of the name entry: left and right (arrow keys, stick, d-pad) turn the
/// character wheel while the button has the focus, so the player never leaves the button
/// that adds the letter.
class LetterWheelKeys : public Component, public SelectHandler {
public:
    Ref<LeaderboardSystem> wheel;

    void onMove(const UiEventData& e) override;
};
