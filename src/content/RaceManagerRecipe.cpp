/*
 * Creates the race manager's object and connects it to what the canvas recipe returned, so
 * RaceCanvas::build has to run first. The countdown and difficulty components share the manager's
 * object, while the speed read-out goes on the canvas object and reads from the manager.
 */
#include "content/RaceManagerRecipe.hpp"
#include "camera/Cam_Follow.hpp"
#include "content/RaceAssets.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Countdown.hpp"
#include "race/DifficultyManager.hpp"
#include "race/Game_Manager.hpp"
#include "vehicle/KMH.hpp"

Game_Manager& RaceManagerRecipe::build(Scene& scene, const RaceCanvas::Built& ui, Cam_Follow& camP1, Cam_Follow& camP2,
                                       EventSystem& events, int cars, bool countdown) {
    // Fetched before any object is made, so a malformed asset file throws while the scene still
    // has no race manager.
    const RaceAssets& assets = RaceAssets::get();
    GameObject& gmObj = scene.create("Game_Manager");
    auto* gm = gmObj.add<Game_Manager>();
    gm->howManyCarsInRace = cars;
    gm->cam_P1 = &camP1;
    gm->cam_P2 = &camP2;
    gm->obj_LineSplitScreen_Part_01 = ui.lineSplitScreen1;
    gm->obj_LineSplitScreen_Part_02 = ui.lineSplitScreen2;
    gm->inventoryItemCar = assets.inventory;
    gm->canvas_MainMenu = ui.menu;
    gm->eventSystem = &events;
    // The one event system fills both roles.
    gm->inputModule = &events;
    // The first focus is Race again on the arcade page, Standings on the championship page and the
    // add-letter button on the time-trial page.
    gm->buttonRestartGame_FirstSelectedGameObject = ui.arcadeFocus;
    gm->buttonNextPage_FirstSelectedGameObjectChampionship = ui.championshipFocus;
    gm->buttonValidateLetter_FirstSelectedGameObject = ui.timeTrialFocus;
    gm->leaderboard = ui.leaderboard;
    gm->Player1Position = ui.player1Position;
    gm->Player1PositionPart2 = ui.player1PositionPart2;
    gm->Player2Position = ui.player2Position;
    gm->Player2PositionPart2 = ui.player2PositionPart2;
    gm->Player1LapCounter = ui.player1LapCounter;
    gm->Player2LapCounter = ui.player2LapCounter;

    if (countdown) {
        auto* c = gmObj.add<Countdown>();
        c->txt_Countdown = ui.countdown;
        c->list_Txt = {"3", "2", "1", "GO!"};
        // Runs parallel to the texts above: three short beeps for the numbers, the long one for
        // "GO!". Keep both lists the same length.
        c->list_Audio = {AudioClip::beep(), AudioClip::beep(), AudioClip::beep(), AudioClip::beepLong()};
        auto* beeps = gmObj.add<AudioSource>();
        // Keeps the source silent until something plays it.
        beeps->playOnAwake = false;
        gm->countdown = c;
    }
    gmObj.add<DifficultyManager>()->difficulties = assets.difficulties;

    // Needs a non-null `ui.menu`, since the component goes on that object.
    auto* kmh = ui.menu->gameObject().add<KMH>();
    kmh->gManager = gm;
    kmh->txtP1 = ui.kmhP1;
    kmh->txtP2 = ui.kmhP2;
    return *gm;
}
