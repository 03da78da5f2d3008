#pragma once
#include <string>

/// A pad plugged in or unplugged, in the order the backend saw it.
struct PadEvent {
    enum class Kind { Connected, Disconnected };
    Kind kind = Kind::Connected;
    int pad = 1;      ///< pad number 1..8, as in "Joystick{pad}Button{b}"
    std::string name; ///< the pad's name (also on Disconnected)
};
