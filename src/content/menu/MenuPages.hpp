#pragma once
#include <vector>
#include "data/TrackData.hpp"
#include "platform/core/Object.hpp"

class GameObject;
class MainMenuInit;
class MainMenuManageChooses;
class Menu_Manager;
class TrackSelection;
class objRef_MainMenu;
class Scene;
class Transform;

/// Pages of the menu scene, in page-number order. The page manager shows them by number;
/// the hub (0) and the loading page (10) are addressed by the race and results code too.
enum class MenuPage : int {
    Hub = 0,
    Mode = 1,
    Cars = 2,
    Tracks = 3,
    Options = 4,
    Controls = 5,
    HowToPlay = 6,
    Graphics = 7,
    Quit = 8,
    Unlock = 9,
    Loading = 10,
    /// The championship selection screen, reached from the cars in Championship mode.
    Championship = 11,
    /// Before a championship's first track: any key loads it.
    PressAnyKey = 12,
    /// The best times of the track offered on the track page.
    Leaderboard = 13,
};
inline constexpr int kMenuPageCount = 14;

/// What a page recipe builds on: the scene, the page manager's canvas, the installed tracks,
/// the two holders that pages fill for each other ("ObjectsReference" with the car
/// panels, "TrackSelection" with the sub-panels the mode choice shows and hides), the
/// handlers of the player-count and mode buttons, and the menu's start state (which hub
/// objects show for the stored mode).
struct MenuBuild {
    Scene& scene;
    Transform& canvas;
    Ref<Menu_Manager> menu;
    const std::vector<TrackData>& tracks;
    Ref<objRef_MainMenu> objectsReference;
    Ref<TrackSelection> trackSelection;
    Ref<MainMenuManageChooses> chooses;
    Ref<MainMenuInit> init;
};

/// One recipe per page; each makes its page object under `b.canvas` (hidden, a CanvasGroup),
/// with the page's widgets and the components behind them, and returns it. The menu
/// recipe calls them in page-number order.
namespace MenuPages {
GameObject& hub(MenuBuild& b);
GameObject& mode(MenuBuild& b);
GameObject& cars(MenuBuild& b);
GameObject& tracks(MenuBuild& b);
GameObject& options(MenuBuild& b);
GameObject& controls(MenuBuild& b);
GameObject& howToPlay(MenuBuild& b);
GameObject& graphics(MenuBuild& b);
GameObject& quit(MenuBuild& b);
GameObject& unlock(MenuBuild& b);
GameObject& loading(MenuBuild& b);
GameObject& championship(MenuBuild& b);
GameObject& pressAnyKey(MenuBuild& b);
GameObject& leaderboard(MenuBuild& b);
} // namespace MenuPages
