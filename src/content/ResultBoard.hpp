#pragma once
#include <functional>
#include <string>

class Button;
class GameObject;
class Scene;
class TimeResult;
class Transform;

/// The results board of the arcade and championship result pages: the rows on a panel with
/// column headings, the stamp, an empty "ChartArea" beside the rows for a chart of the race,
/// and the page's buttons. The championship page adds the points column, the standings
/// buttons (next track, restart), the next track's preview and the medal of a won
/// championship; its board object is "Result_Championship".
namespace ResultBoard {
struct Actions {
    std::function<void()> raceAgain; ///< arcade: the page's main action
    std::function<void()> toMenu;
    /// Championship standings: the next track and the restart, when they go through a page
    /// of their own first (the press-any-key page); empty, the board loads the track at once.
    std::function<void()> nextTrack, restart;
};
struct Built {
    GameObject* page = nullptr;
    TimeResult* board = nullptr;
    Button* focus = nullptr; ///< the main action, focused first
};
/// `cars`: the race's grid, so that the rows of a large field still fit on the panel.
Built build(Scene& scene, Transform& canvas, const std::string& pageName, bool championship, int cars,
            const Actions& actions);
} // namespace ResultBoard
