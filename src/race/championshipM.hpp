#pragma once
#include <memory>
#include <vector>
#include "data/championshipInventory.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

/// The championship manager, on the object "championshipManager": one instance for the whole
/// run (a duplicate made by a later scene removes its own object), surviving every scene
/// load. It carries the championship chosen, the track reached and the points between races,
/// loads the tracks, ranks the standings and keeps which championships are unlocked.
class championshipM : public Component {
public:
    /// A car's total in the standings.
    struct carPositionCompare {
        int car = 0;   ///< car index (playerNumber - 1)
        int total = 0; ///< points
        /// total - other total; a missing other compares as 1.
        int compare(const carPositionCompare* other) const { return other ? total - other->total : 1; }
    };

    bool SeeInspector = false;
    /// The single live manager.
    inline static Ref<championshipM> instance;
    std::shared_ptr<const championshipInventory> champInventory;
    /// Per championship: unlocked. As long as the definitions once loaded.
    std::vector<bool> listChampionshipState;
    int currentSelectedChampionship = 0;
    /// Track to drive next; after the last track it equals the number of tracks.
    int currentTrackInTheList = 0;
    /// Points so far per car index; empty before a championship's first race is scored.
    std::vector<int> listScore;
    /// Deletes the stored unlock state at start (development switch).
    bool b_InitSave = false;
    /// Read by the cars' impact component: false takes the skid marks off every car.
    bool b_GlobalSkidMark = true;
    /// Layer the walls of a scene holding the manager are moved to.
    int wallLayer = 16;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    /// Reads "chamionnshipState"; when there is none it is built from the definitions and stored.
    void VKZ_Load_ChampionshipData();
    void VKZ_Save_ChampionshipData();
    /// Opens the tracks of championship `newChampionatUnlock` in arcade and time trial.
    void VKZ_UnlockTrackInArcadeAndTimeTrialMode(int newChampionatUnlock);
    /// Points cleared, back to the first track, which is loaded.
    void VKZ_Init_Championship();
    /// Loads the current track, resetting nothing.
    void VKZ_LoadASceneWhenPlayIsPressed_MainMenu();
    /// Loads track `currentTrackInTheList` of the current championship in the background.
    void AsynchronousLoad();
    /// Adds a race's points (row k: car listCarPosition[k] won listPoints[k]) and shows the
    /// standings on the board of "Result_Championship".
    void VKZ_CalculateResult(const std::vector<int>& listCarPosition, const std::vector<int>& listPoints);
    /// The first `cars` car indices by points, most first; equal points: higher index first.
    static std::vector<carPositionCompare> standings(const std::vector<int>& score, int cars);

    /// The championship being played, or nullptr when the index lies outside the definitions.
    const _Championship* current() const;

private:
    Routine I_AsynchronousLoad();
};
