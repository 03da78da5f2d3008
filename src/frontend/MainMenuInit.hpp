#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class EventSystem;
class GameObject;
class Menu_Manager;

/// Brings the menu into its start state one frame after the scene loads: the hub shown
/// and focused, and the hub's time-trial board or difficulty controls for the stored mode.
class MainMenuInit : public Component {
public:
    Ref<Menu_Manager> menuManager;
    Ref<EventSystem> eventSystem;
    /// The hub widget focused at start.
    Ref<GameObject> firstFocus;
    /// The hub's time-trial leaderboard panel and its shadow (optional).
    Ref<GameObject> leaderboard, leaderboardShadow;
    /// The difficulty controls (optional).
    Ref<GameObject> difficulty_01, difficulty_02, difficulty_03, difficulty_04;

    void onCreate() override;
    Routine VKZ_Init();
};
