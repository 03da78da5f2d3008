#pragma once
#include <string>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Image;
class MainMenu;
class Menu_Manager;
class Text;

/// Handlers of the track page's buttons: browsing the carousel of the track table, the
/// difficulty, play (or the unlock page for a locked track), the rewarded unlock and the
/// background load behind the loading page. One instance serves the carousel; the one on
/// "TrackSelection" holds the lock flag the carousel keeps up to date and starts the race.
class UIButtons : public Component {
public:
    /// Menu pages these handlers open.
    static constexpr int kTrackPage = 3, kUnlockPage = 9, kLoadingPage = 10;
    static constexpr const char* kDifficultyNames[3] = {"Easy", "Medium", "Expert"};

    /// The track table; found on "ScrollMenu_Manager" at creation when it exists.
    Ref<MainMenu> obj_MainMenu;
    Ref<Image> S_CurrentBackground;
    Ref<Text> TextTableName;
    /// The current track is locked: play offers the unlock page instead of the race.
    bool b_lock = true;
    Ref<Text> TextDifficulty;
    Ref<Menu_Manager> menuManager;
    /// The play button's caption: "Play", or "Unlock" while the track is locked.
    Ref<Text> TextPlay;
    /// Unlock page: how the rewarded video goes, in the first colour while it loads and the
    /// second when it brought no reward.
    Ref<Text> TextUnlockMessage;
    Vec4 unlockNewsColor{1, 1, 1, 1};
    Vec4 unlockWarningColor{1, 0.45f, 0.4f, 1}; ///< the kerb red, lightened to read on a dark page
    /// On the unlock and loading pages: they show the current track's name and thumbnail
    /// when the page opens.
    std::vector<Ref<Text>> TrackNameLabels;
    std::vector<Ref<Image>> TrackPictures;

    void onCreate() override;
    void onStart() override;

    void LastScene();
    void NextScene();
    /// Easy → Medium → Expert → Easy; with no stored choice yet the first press stores Easy.
    void chooseDifficulty();
    void LoadASceneWhenPlayIsPressed_MainMenu();
    void Unlock_A_Lock();
    /// Opens the current track for good (the rewarded video's reward); does not start the race.
    void F_Reward();
    /// Offers the rewarded video that opens the current track.
    void ShowRewardedAd();
    void F_QuitGame();
    /// Fills the best-times list of the object "LeaderboardSystem" for the current track.
    void UIButtonUpdateLeaderboardSystem();
    /// Shows the loading page and loads the current track's scene in the background.
    Routine AsynchronousLoad();

private:
    /// After a browse step or at creation: the lock overlay and the lock flag of the
    /// "TrackSelection" instance follow the stored lock of track `c`.
    void showLock(int c);
    void setLocked(bool locked);
    /// After a browse step: the background, the name and the stored place follow track `c`.
    void showTrack(int c);
    void showTrackOnPages();
    void setUnlockMessage(const std::string& text, bool warning = false);
    void showDifficulty(int value);
};
