#pragma once
#include <functional>

class Button;
class GameObject;
class LeaderboardSystem;
class Scene;
class Transform;

/// The time-trial name entry page of a race scene (page RacePage::TimeTrialEntry): the
/// player's time, the character wheel with its selected letter highlighted, the name, and
/// add / remove / save; once saved, the place on the track's board with Race again and
/// Main menu. The "LeaderboardSystem" object it makes is the race manager's `leaderboard`.
namespace NameEntryPage {
struct Built {
    GameObject* page = nullptr;
    LeaderboardSystem* leaderboard = nullptr;
    /// Focused when the page opens: the button that adds the selected letter.
    GameObject* firstFocus = nullptr;
};

Built build(Scene& scene, Transform& canvas, std::function<void()> raceAgain, std::function<void()> toMenu);
} // namespace NameEntryPage
