/*
 * Runs as a small state machine in onFrame: the first frame fills in the texts and starts the deaf
 * period, and after that a key starts one of two load routines. b_Once and b_isLoadingTrack are
 * not cleared here, so one instance previews once and loads once. The choice of what to load must
 * therefore be set before that first frame, and trackToLoad uses it so that the preview names the
 * track the load will take.
 */
#include "frontend/MenuTransition.hpp"
#include "data/championshipInventory.hpp"
#include "frontend/LoadingProgress.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/v2_Championship.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/championshipM.hpp"

void MenuTransition::onFrame() {
    if (!b_Once) {
        b_Once = true;
        showWhatComes();
        startRoutine("VKZ_Wait", VKZ_Wait());
    }
    if (!b_WaitBeforeAllowsKey || b_isLoadingTrack || !Input::anyKey()) return;
    // Set before the routine starts, since a key still held on the next frame would otherwise
    // start a second load.
    b_isLoadingTrack = true;
    if (b_isMainMenu)
        startRoutine("VKZ_I_LoadNewTrackChampionship_MainMenu", VKZ_I_LoadNewTrackChampionship_MainMenu());
    else
        startRoutine("VKZ_I_LoadNewTrackChampionship_Track", VKZ_I_LoadNewTrackChampionship_Track());
}

Routine MenuTransition::VKZ_Wait() {
    co_await seconds(kDeafSeconds);
    b_WaitBeforeAllowsKey = true;
}

void MenuTransition::F_OpenWithButton(int value) {
    // The choice goes in before the page opens, because showWhatComes reads it on the first frame
    // this component runs.
    VKZ_Change_whichButtonIsPressed(value);
    if (canvasMainMenu)
        if (CanvasGroup* page = gameObject().get<CanvasGroup>()) canvasMainMenu->GoToOtherPage(page);
}

int MenuTransition::trackToLoad() const {
    const championshipM* m = championshipM::instance.get();
    // A restart previews track 0 explicitly, because the manager is reset only later, once a key
    // is pressed. Without a manager the index is 0 too.
    return !m || (!b_isMainMenu && whichButtonIsPressed == 1) ? 0 : m->currentTrackInTheList;
}

void MenuTransition::showWhatComes() {
    const championshipM* m = championshipM::instance.get();
    const _Championship* c = m ? m->current() : nullptr;
    const int t = trackToLoad();
    // An index outside the track list leaves the labels and pictures as they were.
    if (!c || t < 0 || t >= static_cast<int>(c->TracksName.size())) return;
    const std::string& track = c->TracksName[static_cast<std::size_t>(t)];
    const std::shared_ptr<Texture> picture =
        t < static_cast<int>(c->scenesSprite.size()) ? c->scenesSprite[static_cast<std::size_t>(t)] : nullptr;
    if (txt_ChampionshipName) txt_ChampionshipName->text = c->championshipName;
    // The index counts from 0 and the label from 1: index 1 of 4 tracks reads "Track 2/4: " and
    // then the name.
    if (txt_TrackName)
        txt_TrackName->text = "Track " + std::to_string(t + 1) + "/" + std::to_string(c->TracksName.size()) + ": " + track;
    if (img_Track && picture) img_Track->sprite = picture;
    if (loadingProgress) loadingProgress->showTrack(track, picture);
}

void MenuTransition::showLoadingPage() {
    if (canvasMainMenu && canvasGroup) canvasMainMenu->GoToOtherPage(canvasGroup.get());
}

Routine MenuTransition::VKZ_I_LoadNewTrackChampionship_MainMenu() {
    // Page and load are both requested before the first wait, so neither depends on this routine
    // being resumed after the switch hides its page.
    showLoadingPage();
    if (objChampionship) objChampionship->VKZ_LoadFirstChampionshipTrack();
    co_await nextFrame();
}

Routine MenuTransition::VKZ_I_LoadNewTrackChampionship_Track() {
    showLoadingPage();
    if (whichButtonIsPressed == 1)
        VKZ_RestartChampionship();
    else if (whichButtonIsPressed == 0)
        VKZ_LoadNextChampionshipTrack();
    co_await nextFrame();
}

void MenuTransition::VKZ_Change_whichButtonIsPressed(int value) { whichButtonIsPressed = value; }

void MenuTransition::VKZ_RestartChampionship() {
    if (championshipM* m = championshipM::instance.get()) m->VKZ_Init_Championship();
}

void MenuTransition::VKZ_LoadNextChampionshipTrack() {
    if (championshipM* m = championshipM::instance.get()) m->AsynchronousLoad();
}
