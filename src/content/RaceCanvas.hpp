#pragma once
#include <functional>
#include "platform/core/Object.hpp"

class GameObject;
class LeaderboardSystem;
class MenuTransition;
class Menu_Manager;
class Scene;
class Text;
class Transform;

/// "Canvas_MainMenu" of a race scene: the page manager with the race pages in page-number
/// order (RacePage), the HUD of the in-race page and the split-screen line pieces.
class RaceCanvas {
public:
    /// Builds a page under `canvas` (hidden, a CanvasGroup) whose Back button calls `back`.
    using PageRecipe = std::function<GameObject&(Scene& scene, Transform& canvas, std::function<void()> back)>;

    struct Options {
        /// The controls page, reached from the pause page and back to it; without it the
        /// pause page offers no Controls button and page RacePage::Controls stays empty.
        PageRecipe controlsPage;
        /// Cars on the grid, so that the results board fits them.
        int cars = 4;
        /// Each player's wrong-way sign and respawn hint over their view (a race on a track).
        bool playerCues = false;
    };

    /// What the race parts are wired to.
    struct Built {
        Menu_Manager* menu = nullptr;
        Text* countdown = nullptr;
        Text* timer = nullptr;
        Text* lapP1 = nullptr;
        Text* lapP2 = nullptr;
        Text* positionP1 = nullptr;
        Text* positionP2 = nullptr;
        Text* kmhP1 = nullptr;
        Text* kmhP2 = nullptr;
        GameObject* player1Position = nullptr;
        GameObject* player1PositionPart2 = nullptr;
        GameObject* player2Position = nullptr;
        GameObject* player2PositionPart2 = nullptr;
        GameObject* player1LapCounter = nullptr;
        GameObject* player2LapCounter = nullptr;
        GameObject* lineSplitScreen1 = nullptr;
        GameObject* lineSplitScreen2 = nullptr;
        /// The arcade result and time-trial entry pages (no pause while they show).
        GameObject* arcadeResultPage = nullptr;
        GameObject* timeTrialPage = nullptr;
        /// First focus of the arcade, championship and time-trial result pages.
        GameObject* arcadeFocus = nullptr;
        GameObject* championshipFocus = nullptr;
        GameObject* timeTrialFocus = nullptr;
        /// The press-any-key page the championship standings open before the next track.
        MenuTransition* transition = nullptr;
        /// The time-trial name entry and, in the menu's sense, the track's leaderboard.
        LeaderboardSystem* leaderboard = nullptr;
    };

    /// Every page starts hidden; the race manager shows them. The page buttons that leave
    /// or resume the race go through the scene's "PauseManager".
    static Built build(Scene& scene, const Options& options);
    static Built build(Scene& scene);
};
