/*
 * Drives the track page's buttons around one MainMenu table, which holds the current track's index
 * and the lock states. NextScene and LastScene move that index and pass it to showTrack, which
 * refreshes the lock, background and name and stores the choice. Play follows b_lock: an open
 * track starts AsynchronousLoad, a locked one goes to Unlock_A_Lock, which asks the table again
 * before offering the video. A completed video ends in F_Reward, which records the unlock in both
 * the preferences and the table.
 */
#include "frontend/UIButtons.hpp"
#include <memory>
#include "ads/ReklamScript.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "frontend/LoadingProgress.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/system/SystemServices.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

void UIButtons::onCreate() {
    if (GameObject* table = gameObject().scene().find("ScrollMenu_Manager"))
        if (MainMenu* m = table->get<MainMenu>()) obj_MainMenu = m;
    if (obj_MainMenu) showLock(obj_MainMenu->CurrentScene);
    if (TextDifficulty) showDifficulty(Prefs::getInt(PrefKeys::DifficultyChoise, 0));
}

// Clears the flag for an open track but never sets it.
void UIButtons::onStart() {
    if (obj_MainMenu && obj_MainMenu->ButtonLock && obj_MainMenu->isUnlocked(obj_MainMenu->CurrentScene)) setLocked(false);
}

void UIButtons::setLocked(bool locked) {
    b_lock = locked;
    if (TextPlay) TextPlay->text = locked ? "Unlock" : "Play";
}

// Needs obj_MainMenu, so callers check it first. The flag goes to the UIButtons on
// "TrackSelection", which may be another instance than this one. Without a ButtonLock the flag is
// set to locked, and Unlock_A_Lock then goes straight on to loading.
void UIButtons::showLock(int c) {
    MainMenu& table = *obj_MainMenu;
    GameObject* holder = gameObject().scene().find("TrackSelection");
    UIButtons* selection = holder ? holder->get<UIButtons>() : nullptr;
    const bool open = table.ButtonLock && table.isUnlocked(c);
    table.showLockOf(c);
    if (selection) selection->setLocked(!open);
}

void UIButtons::NextScene() {
    if (!obj_MainMenu || obj_MainMenu->trackCount() == 0) return;
    MainMenu& table = *obj_MainMenu;
    const int n = table.trackCount();
    const int c = table.CurrentScene + 1;
    // From track 4 of 5 (indices 0 to 4), c is 5: the previews are 4, 0 and 1, and CurrentScene
    // wraps to 0.
    table.showPreviews((c - 1) % n, c % n, (c + 1) % n);
    table.CurrentScene = c % n;
    showTrack(table.CurrentScene);
}

void UIButtons::LastScene() {
    if (!obj_MainMenu || obj_MainMenu->trackCount() == 0) return;
    MainMenu& table = *obj_MainMenu;
    const int n = table.trackCount();
    int c = table.CurrentScene - 1;
    if (c < 0) c = n - 1;
    // From track 0 of 5, c becomes 4 and the previews are 3, 4 and 0. c == 0 has its own case
    // because -1 % n is negative in C++.
    table.showPreviews(c == 0 ? n - 1 : (c - 1) % n, c % n, (c + 1) % n);
    table.CurrentScene = c;
    showTrack(c);
}

void UIButtons::showTrack(int c) {
    showLock(c);
    if (S_CurrentBackground) obj_MainMenu->showBackground(*S_CurrentBackground, c);
    if (TextTableName && c < static_cast<int>(obj_MainMenu->TableName.size())) TextTableName->text = obj_MainMenu->TableName[c];
    Prefs::setInt(PrefKeys::LastTableLoaded, c);
}

void UIButtons::showDifficulty(int value) {
    // A value outside 0 to 2 leaves the label unchanged.
    if (TextDifficulty && value >= 0 && value < 3) TextDifficulty->text = kDifficultyNames[value];
}

void UIButtons::chooseDifficulty() {
    // With nothing stored, the first press stores 0; later presses go 1, 2, 0.
    const int value = Prefs::hasKey(PrefKeys::DifficultyChoise) ? (Prefs::getInt(PrefKeys::DifficultyChoise) + 1) % 3 : 0;
    Prefs::setInt(PrefKeys::DifficultyChoise, value);
    showDifficulty(value);
}

void UIButtons::LoadASceneWhenPlayIsPressed_MainMenu() {
    if (b_lock)
        Unlock_A_Lock();
    else
        startRoutine("AsynchronousLoad", AsynchronousLoad());
}

void UIButtons::Unlock_A_Lock() {
    if (!obj_MainMenu) return;
    MainMenu& table = *obj_MainMenu;
    const int c = table.CurrentScene;
    if (table.TextTableName && c < static_cast<int>(table.TableName.size())) table.TextTableName->text = table.TableName[c];
    if (table.ButtonLock && !table.isUnlocked(c)) {
        // Locked for real: the unlock page offers the rewarded video.
        showTrackOnPages();
        setUnlockMessage("");
        if (menuManager) menuManager->GoToOtherPageWithHisNumber(kUnlockPage);
        return;
    }
    // Open after all (the flag was stale), or no lock is shown at all.
    setLocked(false);
    startRoutine("AsynchronousLoad", AsynchronousLoad());
}

void UIButtons::F_Reward() {
    if (!obj_MainMenu) return;
    MainMenu& table = *obj_MainMenu;
    const int c = table.CurrentScene;
    if (c < 0 || c >= table.trackCount()) return;
    // The key is built from the scene's name, not its index, so the unlock stays with the track if
    // the order changes.
    Prefs::setString(PrefKeys::trackLock(table.SceneName[c]), "Unlocked");
    setLocked(false);
    if (table.ButtonLock) table.ButtonLock->setActive(false);
    // This list may be shorter than the track list, so it has a bound of its own.
    if (c < static_cast<int>(table.UnlockOrLock.size())) table.UnlockOrLock[c] = true;
}

void UIButtons::ShowRewardedAd() {
    setUnlockMessage("Loading the video...");
    // The callbacks can run after this object is gone, so they hold a Ref and test it before use.
    Ref<UIButtons> self = this;
    ReklamScript::RewardedReklamGoster(
        [self](const AdsReward&) {
            if (!self) return;
            self->F_Reward();
            self->setUnlockMessage("");
            if (self->menuManager) self->menuManager->GoToOtherPageWithHisNumber(kTrackPage);
        },
        [self](RewardedVideoMiss why) {
            if (!self) return;
            if (why == RewardedVideoMiss::Closed) {
                self->setUnlockMessage("The video was closed before the end. The track is still locked.", true);
                return;
            }
            Log::line("Ads not ready rewardedVideo");
            self->setUnlockMessage("The video could not be loaded. Nothing was unlocked; try again in a moment.", true);
        });
}

void UIButtons::setUnlockMessage(const std::string& text, bool warning) {
    if (!TextUnlockMessage) return;
    TextUnlockMessage->text = text;
    TextUnlockMessage->color = warning ? unlockWarningColor : unlockNewsColor;
}

// Relies on obj_MainMenu being set. Labels and pictures without an entry for the track keep what
// they show.
void UIButtons::showTrackOnPages() {
    const MainMenu& table = *obj_MainMenu;
    const int c = table.CurrentScene;
    for (const Ref<Text>& label : TrackNameLabels)
        if (label && c < static_cast<int>(table.TableName.size())) label->text = table.TableName[c];
    for (const Ref<Image>& picture : TrackPictures)
        if (picture && c < static_cast<int>(table.TableSpriteList.size())) picture->sprite = table.TableSpriteList[c];
}

void UIButtons::F_QuitGame() { SystemServices::quit(); }

Routine UIButtons::AsynchronousLoad() {
    if (!obj_MainMenu || obj_MainMenu->CurrentScene >= obj_MainMenu->trackCount()) co_return;
    // A copy, because the name is used again after the routine has been suspended and must not
    // follow a change of track.
    const std::string scene = obj_MainMenu->SceneName[obj_MainMenu->CurrentScene];
    SceneManager& scenes = Engine::current().scenes();
    // A load of a scene the build list lacks would never finish: stay on the track page.
    if (scenes.indexOf(scene) < 0) {
        Log::line("VKZ Creator : no scene named " + scene + " to load");
        co_return;
    }
    showTrackOnPages();
    if (menuManager) menuManager->GoToOtherPageWithHisNumber(kLoadingPage);
    // Lets the frame with the loading page finish before the load begins.
    co_await endOfFrame();
    const std::shared_ptr<AsyncLoad> load = scenes.loadAsync(scene);
    // Activation is held back until progress reaches the waiting mark; the loop then runs on until
    // the load is done.
    load->allowSceneActivation = false;
    while (!load->isDone) {
        if (load->progress >= LoadingProgress::kLoadedAndWaiting) load->allowSceneActivation = true;
        co_await nextFrame();
    }
}

void UIButtons::UIButtonUpdateLeaderboardSystem() {
    if (GameObject* obj = gameObject().scene().find("LeaderboardSystem"))
        if (LeaderboardSystem* lb = obj->get<LeaderboardSystem>()) lb->UpdateLeaderboard();
}
