#pragma once
#include <string_view>

class Selectable;

/// Changes one neighbour of a button's keyboard and pad navigation, so that a screen can
/// send the focus to whichever button it shows. Holds nothing; a screen keeps one.
class VKZ_ChangeButtonNavigation {
public:
    /// `btn_01`'s neighbour in `whichDirection` ("Left", "Right", "Up" or "Down", case
    /// included) becomes `btn_02_NewNavigation`; its navigation mode and other neighbours
    /// stay. Any other direction, or no `btn_01`, changes nothing.
    void VKZ_NewButtonNavigation(Selectable* btn_01, Selectable* btn_02_NewNavigation, std::string_view whichDirection);
};
