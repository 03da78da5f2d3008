#pragma once
#include "platform/core/Object.hpp"

class GameObject;
class Menu_Manager;
class Scene;
class Text;

/// "Canvas_MainMenu" of a race scene: the page manager with the race pages in page-number
/// order (RacePage), the HUD of the in-race page and the split-screen line pieces.
class RaceCanvas {
public:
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
    };

    /// Every page starts hidden; the race manager shows them.
    static Built build(Scene& scene);
};
