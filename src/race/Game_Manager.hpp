#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "race/RaceMode.hpp"

class CarController;
class Cam_Follow;
class Countdown;
class EventSystem;
class GameObject;
class InventoryCar;
class InventoryGlobalPrefs;
class DefaultInputsValues;
class LapCounter;
class LeaderboardSystem;
class Menu_Manager;

/// The spine of a race scene (object "Game_Manager"): turns the stored settings into
/// cars on the grid, cameras and pages, releases the cars when the countdown ends and
/// shows the result page of the mode once the human players have finished.
class Game_Manager : public Component {
public:
    /// The single live race manager; empty once its scene is gone.
    static Ref<Game_Manager> instance;
    /// Freezes the delay of the win routines.
    bool b_Pause = false;
    /// Overwritten from the car inventory when the race starts.
    bool b_UseCountdown = true;
    Ref<Countdown> countdown;
    Ref<LapCounter> lapcounter;
    /// Index = playerNumber - 1; empty entries for missing slots.
    std::vector<Ref<CarController>> list_Cars;
    Ref<Cam_Follow> cam_P1;
    Ref<Cam_Follow> cam_P2;
    Ref<GameObject> obj_LineSplitScreen_Part_01;
    Ref<GameObject> obj_LineSplitScreen_Part_02;
    /// true: the two views side by side; false: one above the other.
    bool splitScreenVertical = true;
    std::shared_ptr<const InventoryGlobalPrefs> inventoryItemList;
    std::shared_ptr<const InventoryCar> inventoryItemCar;
    Ref<Menu_Manager> canvas_MainMenu;
    Ref<EventSystem> eventSystem;
    /// Its submit input name is reset at the race end.
    Ref<EventSystem> inputModule;
    Ref<GameObject> buttonRestartGame_FirstSelectedGameObject;
    Ref<GameObject> buttonNextPage_FirstSelectedGameObjectChampionship;
    Ref<GameObject> UIFinishPanel;
    Ref<GameObject> EliminatedPanel;
    Ref<GameObject> buttonValidateLetter_FirstSelectedGameObject;
    Ref<GameObject> Player1Position;
    Ref<GameObject> Player1PositionPart2;
    Ref<GameObject> Player2Position;
    Ref<GameObject> Player2PositionPart2;
    Ref<GameObject> Player1LapCounter;
    Ref<GameObject> Player2LapCounter;
    /// Seconds between the congratulation page and the result page.
    float TimeBetweenCongratulationAndResultBoard = 2;
    /// The time-trial name entry; shown the player's time when its page opens.
    Ref<LeaderboardSystem> leaderboard;
    Ref<GameObject> canvasMobileInputs;
    std::shared_ptr<const DefaultInputsValues> defaultInputsValues;
    /// A free-driving scene without race set-up.
    bool b_TuningZone = false;
    /// Set once the car list is complete; the lap counter waits for it.
    bool b_initDone = false;
    int howManyCarsInRace = 4;
    /// Bots that reached a party finish collider.
    int qualifiedint = 0;
    /// A party car level: the grid is filled as in an arcade race whatever mode is
    /// stored, and slots past the inventory's take its cars in turn rather than all the first.
    bool b_PartyLevel = false;

    void onCreate() override;
    void onStart() override;

    void InitGame();
    void CreateCarList();
    /// Player 2's camera of a split screen.
    void InitSplitScreenCameraP2();
    /// Player 1's camera of a split screen.
    void InitSplitScreenCameraP1();
    /// Called by the countdown on its last entry: releases the cars, starts the race time.
    void RaceStart();
    /// Called by the lap counter when the race is over for the human players.
    void RaceIsFinished();
    Routine WinProcessARcade();
    Routine WinProcessTimeTrial();
    void Pause();
    void botkontrol();
    /// Writes the default key bindings (from `defaultInputsValues` when set).
    void DefaultInputsParameters();

    /// Whether the first global-settings item asks for a race with the scene's own cars.
    bool testMode() const;
    /// The race mode, read from the store once, when the manager is created.
    RaceMode mode() const { return mode_; }

private:
    RaceMode mode_ = RaceMode::Unknown;
    /// The stored name as read: the set-up log line shows it even when no mode has it.
    std::string modeName_;

    void I_InitGame();
    void removePlaceholderCars();
    /// In a championship the track's own difficulty replaces the menu's choice.
    void useChampionshipDifficulty();
    /// Clones the chosen car of a grid slot onto its start position (when there is one).
    CarController* spawnCar(int slot, int carIndex, GameObject* start);
    void cameraSetUp();
    void showPage(int page);
    /// Shows the congratulation page and waits the delay, which stands still while paused.
    Routine congratulationDelay();
    void focus(const Ref<GameObject>& widget);
};
