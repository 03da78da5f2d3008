#pragma once
#include "data/TrackData.hpp"
#include "platform/scene/SceneManager.hpp"

class Scene;

/// Turns a track into a race scene with every object the race parts look up by name:
/// road, walls ("Wall"), ground, props, "Track_Path" with its waypoints, the grid
/// "Start_Position_01…" (one per car, at least the track's own), "StartLine_lapCounter", "P<n>_Target" / "P<n>_Target_Part2",
/// "Game_Manager" (race manager, countdown, difficulty table), "PauseManager",
/// "Surface_Manager", "RespawnOrderList" with the "Checkpoint" objects, "Check_GamepadInputs", "Canvas_MainMenu" with its pages and the HUD,
/// "EventSystem" and the chase cameras cam_P1 / cam_P2 ("CarCamera").
class TrackRecipe {
public:
    struct Options {
        int laps = 0; ///< laps to drive; 0 takes the track's own number
        int cars = 4; ///< grid slots the race manager fills (1 … StartGrid::kMaxCars)
    };

    static void build(Scene& scene, const TrackData& track, const Options& options);
    static SceneManager::Recipe recipe(TrackData track, Options options);
    static SceneManager::Recipe recipe(TrackData track) { return recipe(std::move(track), Options{}); }
};
