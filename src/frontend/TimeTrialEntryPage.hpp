#pragma once
#include <string>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Button;
class GameObject;
class LeaderboardSystem;
class PageBack;
class PageFocus;
class Text;

/// The two steps of the time-trial name entry page: composing the name, then, once the
/// record is saved, where it placed and what comes next (race again or the menu).
class TimeTrialEntryPage : public Component {
public:
    Ref<LeaderboardSystem> leaderboard;
    /// The wheel, the name and their buttons; hidden once the record is saved.
    Ref<GameObject> entry;
    /// Shown once the record is saved, with `txt_Saved` saying where it placed.
    Ref<GameObject> saved;
    Ref<Text> txt_Saved;
    /// Rows of the track's board shown around the new record, which is highlighted.
    int rowsShown = 5;
    /// Focused once the record is saved.
    Ref<Button> firstAfterSave;
    /// Escape / pad B press this after the record is saved (before: remove a letter).
    Ref<Button> backAfterSave;
    Ref<PageBack> pageBack;
    Ref<PageFocus> pageFocus;

    /// Validates the name (one record appended) and moves on to the second step.
    void Save();
    /// "ABC: 3rd of 12 on this track".
    static std::string placeText(const std::string& name, int place, int of);
};
