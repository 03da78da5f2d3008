/*
 * Switches the three arrow markers together, so that after showOwn only the one matching
 * slotNumber is on; empty markers are skipped.
 */
#include "frontend/VKZ_ButtonTasks.hpp"
#include "platform/scene/GameObject.hpp"

namespace {
void show(const Ref<GameObject>& marker, bool on) {
    if (marker) marker->setActive(on);
}
} // namespace

void VKZ_ButtonTasks::showOwn() {
    // A number outside 0 to 2 leaves the markers untouched.
    if (slotNumber < 0 || slotNumber > 2) return;
    show(objArrow_01, slotNumber == 0);
    show(objArrow_02, slotNumber == 1);
    show(objArrow_03, slotNumber == 2);
}

void VKZ_ButtonTasks::hideAll() {
    if (slotNumber < 0 || slotNumber > 2) return;
    show(objArrow_01, false);
    show(objArrow_02, false);
    show(objArrow_03, false);
}
