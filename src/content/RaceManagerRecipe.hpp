#pragma once
#include "content/RaceCanvas.hpp"

class Cam_Follow;
class EventSystem;
class Game_Manager;
class Scene;

/// "Game_Manager" of a race or party car level: the race manager wired to the canvas,
/// the cameras and the event system, its countdown ("3", "2", "1", "GO!" with beeps; left
/// out when `countdown` is false, so the cars go at once), the bot difficulty table, and
/// the speed read-out on the canvas.
class RaceManagerRecipe {
public:
    static Game_Manager& build(Scene& scene, const RaceCanvas::Built& ui, Cam_Follow& camP1, Cam_Follow& camP2,
                               EventSystem& events, int cars, bool countdown = true);
};
