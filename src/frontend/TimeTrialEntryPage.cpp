/*
 * Save stores the record through the leaderboard, reads the track's board back to find the place,
 * and then swaps the entry panel for the saved one. From then on the page's back action and
 * default focus belong to the second step's buttons.
 */
#include "frontend/TimeTrialEntryPage.hpp"
#include <algorithm>
#include "frontend/LeaderboardSystem.hpp"
#include "frontend/PageBack.hpp"
#include "frontend/PageFocus.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
std::string ordinal(int n) {
    // The last two digits are tested first: 11 and 112 take "th", while 21 takes "st".
    const int tens = n % 100, units = n % 10;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th" : units == 1 ? "st" : units == 2 ? "nd" : units == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}
} // namespace

void TimeTrialEntryPage::Save() {
    // A hidden entry panel means the record is already saved, so another press adds nothing.
    if (!leaderboard || (entry && !entry->activeSelf())) return;
    const PlayerScoreCompare record = leaderboard->Validate();
    const std::string& track = gameObject().scene().name();
    // Read after Validate, so the board includes the new record.
    const std::vector<PlayerScoreCompare> board = LeaderboardSystem::recordsOf(track);
    // Appended last, the new record follows the equal times stored before it.
    const auto place = std::count_if(board.begin(), board.end(),
                                     [&](const PlayerScoreCompare& r) { return r.total <= record.total; });
    // With 80000, 83457 and 90000 stored, a new 83457 finds three totals no greater than itself,
    // its own included: 3rd of 4.
    if (txt_Saved) txt_Saved->text = placeText(record.name, static_cast<int>(place), static_cast<int>(board.size()));
    // The neighbourhood of the new record, from the top of the board when it is near it.
    const int first = std::clamp(static_cast<int>(place) - 1 - rowsShown / 2, 0,
                                 std::max(static_cast<int>(board.size()) - rowsShown, 0));
    // Indices count from 0: place 7 of 12 with five rows starts at 7 - 1 - 2 = 4 and highlights 6;
    // place 12 would start at 9 and is held to 7.
    leaderboard->listRecords(track, board, first, rowsShown, static_cast<int>(place) - 1);
    if (entry) entry->setActive(false);
    if (saved) saved->setActive(true);
    if (pageBack) pageBack->button = backAfterSave;
    if (pageFocus) pageFocus->first = firstAfterSave;
    if (firstAfterSave) firstAfterSave->select();
}

std::string TimeTrialEntryPage::placeText(const std::string& name, int place, int of) {
    return name + ": " + ordinal(place) + " of " + std::to_string(of) + " on this track";
}
