/*
 * Replaces one directional link in a button's navigation.
 */
#include "frontend/VKZ_ChangeButtonNavigation.hpp"
#include "platform/ui/widgets/Selectable.hpp"

void VKZ_ChangeButtonNavigation::VKZ_NewButtonNavigation(Selectable* btn_01, Selectable* btn_02_NewNavigation,
                                                         std::string_view whichDirection) {
    if (!btn_01) return;
    // Taken by reference, so the assignment below changes the button itself and not a copy.
    Navigation& nav = btn_01->navigation;
    // The new neighbour is not checked; a null one is stored like any other.
    if (whichDirection == "Left")
        nav.selectOnLeft = btn_02_NewNavigation;
    else if (whichDirection == "Right")
        nav.selectOnRight = btn_02_NewNavigation;
    else if (whichDirection == "Up")
        nav.selectOnUp = btn_02_NewNavigation;
    else if (whichDirection == "Down")
        nav.selectOnDown = btn_02_NewNavigation;
}
