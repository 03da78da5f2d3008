#pragma once
#include <string>
#include <vector>
#include "frontend/VKZ_ChangeButtonNavigation.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Template.hpp"

class Button;
class GameObject;
class LapCounter;
class Text;
class Transform;
class UpdateSpriteScale;
class objStamp;

/// The end-of-race board of arcade and championship races: while its page is shown it adds
/// one row per car in finishing order (position, driver, race time, and in a championship
/// the points won) and fades the cars' sounds down. In a championship its buttons go on to
/// the standings, the next track or a restart, and decide whether the next championship opens.
class TimeResult : public Component {
public:
    std::vector<Ref<Text>> Player_Name, Player_Time; ///< no logic reads them
    /// Per car index: its row exists.
    std::vector<bool> TimeIsCalulated;
    /// Found on "StartLine_lapCounter" when empty.
    Ref<LapCounter> lapCounter;
    std::string TextWhenPlayerIsInRace = "Waiting...";
    /// Bots are named after their car instead of the CPU label.
    bool useCarName = false;
    std::string stringForPlayerText = "P";
    std::string stringForCPUText = "CPU ";
    /// Parent of the rows; its height is set to kRowHeight per car.
    Ref<GameObject> objScoreContent;
    /// One row; children 0 to 3 carry the labels position, name, time, points.
    Template objScore;
    /// Position of the next row added.
    int PositionCounter = 1;
    /// The championship continuation has begun: no more rows are added by themselves.
    bool b_btn_NextTrack = false;
    Ref<GameObject> objNextPage, objNextTrack, objRestartChampionship;
    Ref<Text> txt_ScreenTitle;
    std::string s_NewTitleGlobalresult = "Global Result";
    std::string s_NewTitleFinalResult = "Final Result";
    /// The time column's heading; hidden in the standings.
    Ref<GameObject> objTxt_Time;
    Ref<GameObject> objContent;
    /// The rows, in the order added, with each row's points and car index.
    std::vector<Ref<GameObject>> listScore;
    std::vector<int> listPoints;
    std::vector<int> listCarPosition;
    /// Shown when a won championship opens the next one.
    Ref<GameObject> grp_Medal;
    /// Stamps of the race board, the standings and the final standings.
    Ref<objStamp> objStamp_01, objStamp_02, objStamp_03;
    Ref<UpdateSpriteScale> updateSpriteScale;
    bool b_AudioFadeOut = false;
    /// Engine-sound fade, volume per second.
    float fadeSpeed = 0.1f;
    VKZ_ChangeButtonNavigation changeBtnNavigation;
    Ref<Button> btn_MainMenu, btn_NextPage, btn_NextTrack, btn_RestartChampionship;

    static constexpr float kRowHeight = 40;

    void onStart() override;
    void onFrame() override;

    /// Adds the row of car index `value` at position PositionCounter.
    void VKZ_InstantiateScorePrefab(int value);
    /// Writes the driver name of car index `value` into the label.
    void PlayerName(int value, Text& objNameTxt) const;
    static std::string F_Timer(float value);

    /// The board's next-page button: completes the board with the cars still racing and
    /// scores the race (ignored until the first stamp has landed).
    void VKZ_NextTrackOrRestartChampionship();
    /// Shows the standings (car indices and totals, best first).
    void VKZ_NextTrackOrRestartChampionship_Part2(const std::vector<int>& carName, const std::vector<int>& carPoints);
    void VKZ_checkIfNewChampionshipNeedToBeUnlocked(const std::vector<int>& carName, const std::vector<int>& carPoints);
    void VKZ_RestartChampionship();
    void VKZ_LoadNextChampionshipTrack();

private:
    void findLapCounter();
    /// Points of a row at `position` among the race's cars.
    int pointsAt(int position) const;
    void fadeSounds();
    void focus(const Ref<Button>& button) const;
    static void showStamp(const Ref<objStamp>& stamp);
    /// Sets a row's label `index`; hides it when `shown` is false.
    static void setCell(Transform& row, int index, const std::string& text, bool shown = true);
};
