/*
 * Passes each horizontal move event on as one wheel step; vertical moves change nothing here.
 */
#include "frontend/LetterWheelKeys.hpp"
#include "frontend/LeaderboardSystem.hpp"

void LetterWheelKeys::onMove(const UiEventData& e) {
    if (!wheel) return;
    if (e.moveDir == MoveDirection::Left) wheel->Display_Last_Letter();
    if (e.moveDir == MoveDirection::Right) wheel->Display_Next_Letter();
}
