#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "race/RaceStanding.hpp"

class CarController;
class CarPathFollow;
class Game_Manager;
class InventoryCar;
class Text;
class WaypointCircuit;

/// The race's scoreboard, on the start/finish trigger "StartLine_lapCounter": race time,
/// laps and progress sampled from the cars' route trackers, live positions, finish times,
/// and the call to the race manager once the human players are done.
class LapCounter : public Component {
public:
    /// One car's place in the ranking: distance driven in thousandths of a unit.
    struct progressionCompare {
        long long total = 0;
        /// Slot of the car (playerNumber - 1), so empty slots never match a player.
        int index = -1;
        /// total - other total; a missing other compares as 1.
        long long compare(const progressionCompare* other) const { return other ? total - other->total : 1; }
    };

    Ref<Game_Manager> gameManager;
    /// While set nothing is updated and the race time stands still.
    bool b_Pause = false;
    /// Overwritten from the car inventory; when false no car ever finishes.
    bool b_ActivateLapCounter = true;
    int lapNumber = 3;
    // Per-car lists, index = playerNumber - 1, howManyCarsInRace entries.
    std::vector<Ref<CarPathFollow>> car;
    std::vector<Ref<CarController>> carController;
    std::vector<float> carProgressDistance;
    std::vector<int> carLap;
    /// Race time at which each car finished (seconds); 0 until then.
    std::vector<float> carTime;
    /// Race time at which each car completed each of its laps, in order (seconds); the
    /// first lap runs from the start of the race time, so the last entry is the finish.
    std::vector<std::vector<float>> carLapEnds;
    /// This race's "CurrentScore": player 1's time in milliseconds once they finished a
    /// one-player race, else 0 (the store keeps the last one written, maybe of an earlier race).
    int currentScore = 0;
    std::vector<bool> raceFinished;
    /// 1 = leading; the grid slot's place until the race time runs; frozen once the car
    /// has finished.
    std::vector<int> carPosition;
    /// Race time, seconds.
    float Timer = 0;
    /// Set by the race start; the race time runs only while it is set.
    bool startTimer = false;
    Ref<WaypointCircuit> Track;
    float trackLengthReference = 0;
    Ref<Text> Txt_P1;
    Ref<Text> Txt_P2;
    Ref<Text> Txt_Timer;
    Ref<Text> Txt_P1_Lap;
    Ref<Text> Txt_P2_Lap;
    /// Refresh period of the position texts, seconds.
    float RefreshPosTime_ = 0.2f;
    float RefreshPositionTimer = 0;
    /// Cleared when player 2 is human.
    bool player2IsManageByCPU = true;
    bool initDone = false;
    std::shared_ptr<const InventoryCar> inventoryItemCar;
    /// When set, players 1 and 2 get no lap texts or positions; nothing sets it.
    bool b_Multiplayer = false;

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;

    void Pause();
    /// Called by a route tracker when it adds a lap; nothing to do here.
    void displayLap(CarPathFollow* carAddLap);
    /// Runs the start routine again.
    void Online_InitLapCOunter();
    /// The board as it stands: every listed car by position (before the start, the grid),
    /// cars not yet ranked last in grid order. Empty until the lists are filled.
    std::vector<RaceStanding> standings() const;
    /// Whether every car the board lists has finished (false while it lists none); asked
    /// every frame, so it builds no board.
    bool allFinished() const;

    /// m:ss:mmm, or ss:mmm under a minute (5.25 -> "05:250", 75.5 -> "1:15:500").
    static std::string raceTimeText(float seconds);

private:
    Routine startRoutineBody();
    void rankCars();
    /// Listed cars by grid slot, then the empty slots.
    std::vector<int> gridOrder() const;
    /// Every slot by distance driven, the furthest first; equal distances in grid order.
    std::vector<int> raceOrder() const;
    void resolveFinishedTies();
    void finishCar(int i);
    void noteLapEnd(int i, int lapsDriven);
    int indexOfCarObject(const GameObject& obj) const;
    std::string lapText(int i) const;
};
