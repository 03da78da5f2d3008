#include "platform/input/PadSlots.hpp"

int PadSlots::plug(const std::string& identity) {
    auto free = [this](std::size_t i) { return !slots_[i].connected; };
    std::size_t chosen = slots_.size();
    // Its own number first; numbers fill from 1, so the lowest free one is one a pad left
    // whenever any is.
    for (std::size_t i = 0; i < slots_.size() && chosen == slots_.size(); ++i)
        if (free(i) && slots_[i].used && slots_[i].identity == identity) chosen = i;
    for (std::size_t i = 0; i < slots_.size() && chosen == slots_.size(); ++i)
        if (free(i)) chosen = i;
    if (chosen == slots_.size()) return 0;
    slots_[chosen] = {true, true, identity};
    return static_cast<int>(chosen) + 1;
}

void PadSlots::unplug(int pad) {
    if (pad < 1 || pad > kJoystickPadCount) return;
    slots_[static_cast<std::size_t>(pad - 1)].connected = false;
}

bool PadSlots::connected(int pad) const {
    return pad >= 1 && pad <= kJoystickPadCount && slots_[static_cast<std::size_t>(pad - 1)].connected;
}
