#pragma once
#include <vector>
#include "frontend/VKZ_ChangeButtonNavigation.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Button;
class Text;

/// The row of game-mode buttons on the mode page. The one-player-only mode (time trial)
/// shows only while one player is stored, and a label says for how many; the buttons
/// shown are centred as a row whose left and right wrap, and up and down lead to the back
/// button and from it to the row.
class ModeButtonRow : public Component {
public:
    /// In row order.
    std::vector<Ref<Button>> modes;
    /// Shown only in a one-player game (optional).
    Ref<Button> onePlayerOnly;
    Ref<Button> back;
    /// Says for how many players the modes are offered (optional).
    Ref<Text> players;
    /// Distance between the centres of neighbouring buttons (layout units).
    float spacing = 340;
    VKZ_ChangeButtonNavigation changeBtnNavigation;

    void onFrame() override;

private:
    void layOut(const std::vector<Button*>& shown);
    std::vector<bool> laidOut_;
};
