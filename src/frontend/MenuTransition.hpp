#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CanvasGroup;
class Image;
class LoadingProgress;
class Menu_Manager;
class Text;
class v2_Championship;

/// The press-any-key page before a championship track: deaf for half a second, so the
/// press that opened it does not also close it, then the first key or button held shows the
/// loading page and loads the track, once. In the menu the track is the chosen
/// championship's first; in a race scene, after the standings, the next one or (restart)
/// the first again with the points cleared.
class MenuTransition : public Component {
public:
    static constexpr double kDeafSeconds = 0.5;

    /// The selection screen (menu scene only).
    Ref<v2_Championship> objChampionship;
    Ref<Menu_Manager> canvasMainMenu;
    /// The page shown while loading.
    Ref<CanvasGroup> canvasGroup;
    bool b_isLoadingTrack = false;
    /// True in the menu scene, false in race scenes.
    bool b_isMainMenu = true;
    /// Set kDeafSeconds after the page first runs.
    bool b_WaitBeforeAllowsKey = false;
    bool b_Once = false;
    /// Race scene: 0 the next track, 1 the championship again from its first track.
    int whichButtonIsPressed = 0;
    /// What this page and then the loading page say is coming: the championship's name and
    /// the track a key will load (optional).
    Ref<Text> txt_ChampionshipName, txt_TrackName;
    Ref<Image> img_Track;
    Ref<LoadingProgress> loadingProgress;

    void onFrame() override;

    /// Bound to the standings buttons: remembers what to load and opens this page.
    void F_OpenWithButton(int value);
    /// Bound to the standings buttons: what a key on this page will load.
    void VKZ_Change_whichButtonIsPressed(int value);
    /// Points cleared, back to track 0, which loads.
    void VKZ_RestartChampionship();
    /// Loads the manager's current track (already advanced by the standings).
    void VKZ_LoadNextChampionshipTrack();

    Routine VKZ_Wait();
    Routine VKZ_I_LoadNewTrackChampionship_MainMenu();
    Routine VKZ_I_LoadNewTrackChampionship_Track();

private:
    /// The track a key will load: the next one, or the first on a restart.
    int trackToLoad() const;
    void showWhatComes();
    void showLoadingPage();
};
