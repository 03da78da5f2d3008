#pragma once
#include <array>
#include <string>
#include "platform/input/KeyCode.hpp"

/// Which pad number (1..8) each connected pad holds. A pad that comes back gets the number
/// it had when that one is free; any other pad the lowest free number, which is one a pad
/// left whenever one did. So a player whose pad is lost drives with the next pad plugged
/// in, whichever it is, and bindings by number ("Joystick2Axis1") keep meaning that
/// player's pad, also when the two players' pads come back in the other order.
class PadSlots {
public:
    /// The number a pad just plugged in gets (1..8), or 0 when all eight are taken.
    /// `identity` tells pads apart (model and name); pads of one model share it.
    int plug(const std::string& identity);
    /// `pad` (1..8) has left; its number waits for the next pad.
    void unplug(int pad);
    bool connected(int pad) const;
    /// Forgets every pad.
    void clear() { slots_ = {}; }

private:
    struct Slot {
        bool connected = false;
        bool used = false; ///< some pad held the number once
        /// of the pad that holds it, or held it last
        std::string identity;
    };
    std::array<Slot, kJoystickPadCount> slots_{};
};
