#pragma once
#include <string>
#include <vector>
#include "frontend/PlayerScoreCompare.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class EventSystem;
class GameObject;
class Text;

/// The per-track time-trial leaderboard. In a race scene it drives the name entry: the
/// player's time, a wheel of characters turned one step at a time, the name composed from
/// it and the record appended to the track's "_Lead" key. In the menu (object
/// "LeaderboardSystem") it lists the best times of the track the track table offers.
class LeaderboardSystem : public Component {
public:
    /// Stored, not used further.
    Ref<EventSystem> eventSystem;
    Ref<EventSystem> standaloneInputModule;
    static constexpr int kMaxLetter = 5;
    /// Longest name, in characters.
    int MaxLetter = kMaxLetter;
    /// The character wheel, one character per entry; an empty entry is a blank. Never a
    /// comma: it separates the stored fields.
    std::vector<std::string> arrChara = defaultWheel();
    /// What the window shows for a blank entry, which adds a space.
    std::string blankMark;
    /// The visible window of the wheel, in order.
    std::vector<Ref<Text>> txt_Center;
    /// The name being composed.
    Ref<Text> txt_PlayerName;
    /// Which label of the window holds the selected character.
    int OffsetLetter = 4;
    /// Wheel index shown in the window's first label.
    int cmpt = 0;
    /// Wheel index at start; negative: the last entry.
    int StartChara = 0;
    /// The player's time on the name-entry page.
    Ref<Text> txt_Leaderboard_Score;
    Ref<GameObject> obj_PauseButton, obj_PanelLeaderboard;
    /// Menu panel: the track's display name and the columns.
    Ref<Text> txt_OnLeaderboard_LCD_Name;
    Ref<Text> txt_OnLeaderboard_Name, txt_OnLeaderboard_Position, txt_OnLeaderboard_Score, txt_OnLeaderboard_Loop;
    /// Most entries listed.
    int MaxScoreDisplay = 50;
    /// Colour tag of a highlighted row: a record just saved.
    std::string highlightColor = "#F5C233FF";
    /// Colour tag of a listed time whose stored replay re-ran to it (ReplayStore::isVerified).
    static constexpr const char* kVerifiedColor = "<color=#7CE37CFF>";

    void onStart() override;

    void InitPlayerScore();
    void Display_Next_Letter();
    void Display_Last_Letter();
    void Display_Letter();
    void AddLetter();
    void SupprLetter();
    /// Appends the record of the composed name and "CurrentScore" to the active scene's
    /// leaderboard and remembers the name; returns the record appended.
    PlayerScoreCompare Validate();
    /// Composes `name` as a player would: removes the letters shown, then for each
    /// character turns the wheel to it and adds it ("-": no letters). False when a
    /// character is not on the wheel or the name is too long; the name is then left short.
    bool compose(const std::string& name);

    void UpdateLeaderboard();
    /// Fills the column labels with `count` of `records` (of `track`) from index `first`, each
    /// value as "<color=#FFFFFFFF>" value "\n</color>"; the row at index `highlight` in
    /// `highlightColor`, a verified time in `kVerifiedColor`.
    void listRecords(const std::string& track, const std::vector<PlayerScoreCompare>& records, int first, int count,
                     int highlight = -1);

    /// The composed name; "-" while none.
    std::string PlayerName() const { return name_; }
    /// The int under "CurrentScore" (milliseconds).
    static int PlayerScore();
    /// The selected character ("" for a blank).
    const std::string& selectedCharacter() const;

    /// mm:ss:mmm, the minutes always shown (83.457 -> "01:23:457"), to the nearest millisecond.
    static std::string F_Timer(double seconds);
    /// The wheel of the shipped scenes: a blank, A to Z, 0 to 9.
    static std::vector<std::string> defaultWheel();
    /// Whether a name can be composed on `wheel` within `maxLetters`: 1 to that many wheel
    /// characters (a blank as a space), or "-", the name of a player who entered none.
    static bool composable(const std::string& name, const std::vector<std::string>& wheel, int maxLetters);
    /// Appends one record of `milliseconds` for `name` to the leaderboard of `track`, after
    /// whatever is stored there, and returns it. The one writer of new records.
    static PlayerScoreCompare appendRecord(const std::string& track, const std::string& name, int milliseconds);
    /// The records stored for `track`, fastest first.
    static std::vector<PlayerScoreCompare> recordsOf(const std::string& track);

private:
    std::string name_ = "-";

    /// Turns the wheel forward until `character` ("" for the blank) is the selected one;
    /// false, the wheel back where it was, when it is not on the wheel.
    bool turnTo(const std::string& character);
    int wheelSize() const { return static_cast<int>(arrChara.size()); }
    void showName();
};
