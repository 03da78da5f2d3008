/*
 * Steps the linked carousel on left and right moves and ignores other directions.
 */
#include "frontend/CarouselKeys.hpp"
#include "frontend/UIButtons.hpp"

void CarouselKeys::onMove(const UiEventData& e) {
    if (!carousel) return;
    if (e.moveDir == MoveDirection::Left) carousel->LastScene();
    if (e.moveDir == MoveDirection::Right) carousel->NextScene();
}
