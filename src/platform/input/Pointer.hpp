#pragma once
#include "platform/core/Math.hpp"

/// One change of a touch pointer, in the order the backend saw it. Positions are window
/// pixels with the origin at the top-left corner, y down (as the mouse position).
struct PointerEvent {
    enum class Kind { Down, Up, Move };
    int id = 0; ///< finger id, 0 or more; stays the same from Down to Up
    Kind kind = Kind::Down;
    Vec2 position{0, 0};
};
