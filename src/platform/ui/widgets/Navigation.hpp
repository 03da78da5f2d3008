#pragma once
#include "platform/core/Object.hpp"

class Selectable;

/// How focus leaves a selectable under arrow keys, stick or d-pad.
struct Navigation {
    enum class Mode {
        None,       ///< never reached or left by navigation
        Horizontal, ///< automatic, left and right only
        Vertical,   ///< automatic, up and down only
        Automatic,  ///< the nearest selectable in the direction
        Explicit,   ///< the neighbours below
    };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};
