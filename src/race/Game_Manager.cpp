/*
 * Sets a race up, starts it and leads to the result pages. onCreate() reads the mode and fills in
 * references; onStart() then either spawns cars through InitGame() or, in test mode and the tuning
 * zone, uses those already in the scene. Both ways build list_Cars before the countdown or
 * RaceStart() and before the cameras, which depend on it. RaceIsFinished() starts a routine that
 * shows the congratulation page, waits, and opens the page for the mode.
 */
#include "race/Game_Manager.hpp"
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "ai/TriggersAI.hpp"
#include "camera/Cam_Follow.hpp"
#include "data/InventoryCar.hpp"
#include "data/PrefKeys.hpp"
#include "data/StartSlot.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "frontend/Menu_Manager.hpp"
#include "input/InputDefaults.hpp"
#include "input/InventoryGlobalPrefs.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "race/Countdown.hpp"
#include "race/LapCounter.hpp"
#include "race/RacePage.hpp"
#include "race/championshipM.hpp"
#include "vehicle/CarController.hpp"

Ref<Game_Manager> Game_Manager::instance;

namespace {
constexpr const char* kCloneSuffix = "(Clone)";

void setAi(GameObject& car, bool on) {
    if (CarAI* ai = car.get<CarAI>()) ai->enabled = on;
}
// A car without a CarAI counts as human-driven, the same as one whose CarAI is disabled.
bool aiEnabled(const CarController& car) {
    const CarAI* ai = car.gameObject().get<CarAI>();
    return ai && ai->enabled;
}
void setActive(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}
} // namespace

// Only the first inventory entry is consulted; a missing or empty list means no test mode.
bool Game_Manager::testMode() const {
    return inventoryItemList && !inventoryItemList->inventoryItem.empty() &&
           inventoryItemList->inventoryItem.front().b_TestMode;
}

void Game_Manager::onCreate() {
    // The mode is read once here, so changing the preference later does not affect a race under
    // way.
    modeName_ = Prefs::getString(PrefKeys::Which_GameMode);
    mode_ = raceModeNamed(modeName_);
    Prefs::setInt(PrefKeys::WeAreOnTrack, 1);
    if (!testMode() && !b_TuningZone) showPage(RacePage::SetUp);

    // The first manager stays the instance; a further one has its own game object destroyed.
    if (!instance)
        instance = this;
    else if (instance.get() != this)
        gameObject().scene().destroy(&gameObject());

    // Writes what is missing: all on a first launch, the rest of a set a crash cut short.
    InputDefaults::writeIfMissing(defaultInputsValues.get(), InputDefaults::Writer::RaceScene);

    Scene& scene = gameObject().scene();
    if (!countdown) countdown = gameObject().get<Countdown>();
    if (!lapcounter)
        if (GameObject* line = scene.find("StartLine_lapCounter")) lapcounter = line->get<LapCounter>();

    if (testMode()) {
        const Template& page = inventoryItemList->inventoryItem.front().Canvas_TestMode;
        if (page) scene.instantiate(page).name = "Canvas_TestMode";
    }
}

void Game_Manager::onStart() {
    if (inventoryItemCar) b_UseCountdown = inventoryItemCar->b_Countdown;
    if (!testMode() && !b_TuningZone) {
        InitGame();
        return;
    }
    CreateCarList();
    if (countdown && b_UseCountdown)
        countdown->b_ActivateCountdown = true;
    else
        RaceStart();
    // Comes after the start above so that it overrides the countdown: the first car is released at
    // once even while the countdown runs.
    if (b_TuningZone && !list_Cars.empty() && list_Cars[0]) {
        list_Cars[0]->b_InitInputWhenGameStart = false;
        list_Cars[0]->b_CountdownActivate = false;
    }
    cameraSetUp();
}

void Game_Manager::InitGame() { I_InitGame(); }

void Game_Manager::I_InitGame() {
    std::string cars;
    for (int j = 0; j < 4; ++j) cars += " " + std::to_string(Prefs::getInt(PrefKeys::carLastSelection(j)));
    // Logged before the championship step below, so the difficulty shown is the stored one, not
    // the one set for the track.
    Log::line("Game Mode : " + modeName_ + " | Players : " + std::to_string(Prefs::getInt(PrefKeys::HowManyPlayers)) +
              " | Difficulty : " + std::to_string(Prefs::getInt(PrefKeys::DifficultyChoise)) + " | Cars :" + cars);

    // Placeholders carry the same tag CreateCarList() searches by. One left behind with a spawned
    // car's player number could take its place in the list.
    removePlaceholderCars();
    // A party level is no championship race, whatever mode the menu left stored.
    if (mode_ == RaceMode::Championship && !b_PartyLevel) useChampionshipDifficulty();

    if (b_PartyLevel || mode_ == RaceMode::Arcade || mode_ == RaceMode::Championship) {
        const int players = Prefs::getInt(PrefKeys::HowManyPlayers);
        for (int j = 0; j < howManyCarsInRace; ++j) {
            // A clone without its start position would keep the template's player number
            // and take another car's place in the car list, so that slot stays empty.
            GameObject* start = gameObject().scene().find("Start_Position_0" + std::to_string(j + 1));
            if (!start) continue;
            CarController* car = spawnCar(j, Prefs::getInt(PrefKeys::carLastSelection(j)), start);
            if (!car) continue;
            // Numbers are 1-based and CreateCarList() derives the list index from them, so this
            // must be set before it runs.
            car->playerNumber = j + 1;
            if (j == 0) {
                setAi(car->gameObject(), false);
            } else if (j == 1) {
                // The second car is human with two players and AI with one, in which case player
                // 2's displays are hidden as well. Any other stored count leaves the AI as the
                // template has it.
                if (players == 2) setAi(car->gameObject(), false);
                if (players == 1) {
                    setAi(car->gameObject(), true);
                    setActive(Player2Position, false);
                    setActive(Player2PositionPart2, false);
                    setActive(Player2LapCounter, false);
                }
            } else {
                setAi(car->gameObject(), true);
            }
        }
    } else if (mode_ == RaceMode::TimeTrial) {
        // The single car has its own fixed start. If that is missing, the car is still spawned, at
        // the template's own placement, since there is no second car whose number it could clash
        // with.
        GameObject* start = gameObject().scene().find("Start_Position_04");
        if (CarController* car = spawnCar(0, Prefs::getInt(PrefKeys::carLastSelection(0)), start)) {
            car->playerNumber = 1;
            setAi(car->gameObject(), false);
        }
        setActive(Player1Position, false);
        setActive(Player1PositionPart2, false);
        setActive(Player2Position, false);
        setActive(Player2PositionPart2, false);
        setActive(Player2LapCounter, false);
    }

    CreateCarList();
    // Without a countdown nothing else would call RaceStart: the clock would never run and
    // every car would count as finished at 0 s.
    if (countdown && b_UseCountdown)
        countdown->b_ActivateCountdown = true;
    else
        RaceStart();
    // The AI switches must be settled by now, because the choice between full and split screen
    // rests on them.
    cameraSetUp();
    if (!testMode() && !b_TuningZone) showPage(RacePage::Race);
    b_initDone = true;
}

void Game_Manager::removePlaceholderCars() {
    Scene& scene = gameObject().scene();
    for (GameObject* obj : scene.findAllWithTag("Car")) {
        if (!obj->get<CarController>()) continue;
        obj->setActive(false);
        scene.destroy(obj);
    }
}

// Returns nullptr when there is nothing to spawn or the clone has no CarController. `carIndex`
// counts only for slots with a list of their own.
CarController* Game_Manager::spawnCar(int slot, int carIndex, GameObject* start) {
    if (!inventoryItemCar || inventoryItemCar->inventoryItem.empty()) return nullptr;
    const auto& items = inventoryItemCar->inventoryItem;
    const int lists = static_cast<int>(items.size());
    const bool ownList = slot < lists;
    const std::vector<Template>& offered = ownList ? items[slot].Cars : items[b_PartyLevel ? slot % lists : 0].Cars;
    // With 4 lists on a party level, slot 5 takes list 5 % 4 = 1 and car 5 / 4 = 1, and slot 9
    // takes car 2 of the same list, wrapping at its length. On other levels, slots beyond the
    // lists get the first car of the first list.
    if (!ownList) carIndex = b_PartyLevel && !offered.empty() ? (slot / lists) % static_cast<int>(offered.size()) : 0;
    // A stored choice the slot does not offer falls back to its first car.
    if (carIndex < 0 || carIndex >= static_cast<int>(offered.size())) carIndex = 0;
    // The emptiness test comes first because index 0 does not exist in an empty list.
    if (offered.empty() || !offered[carIndex]) return nullptr;

    Scene& scene = gameObject().scene();
    GameObject& clone = start ? scene.instantiate(offered[carIndex], start->transform.position() + Vec3{0, 0.15f, 0},
                                                  start->transform.rotation())
                              : scene.instantiate(offered[carIndex]);
    const std::string suffix = kCloneSuffix;
    // Cuts one trailing suffix, so "Car(Clone)" becomes "Car"; other names stay as they are.
    if (clone.name.size() >= suffix.size() && clone.name.ends_with(suffix))
        clone.name.erase(clone.name.size() - suffix.size());
    if (const StartSlot* far = start ? start->get<StartSlot>() : nullptr)
        if (CarPathFollow* tracker = clone.get<CarPathFollow>()) tracker->startBehindTheLine(far->behindLine);
    return clone.get<CarController>();
}

void Game_Manager::CreateCarList() {
    // Clears all slots first, so a position without a car holds an empty reference and users of
    // the list must test for it.
    list_Cars.assign(howManyCarsInRace, {});
    for (GameObject* obj : gameObject().scene().findAllWithTag("Car")) {
        CarController* car = obj->get<CarController>();
        if (!car) continue;
        if (inventoryItemCar && inventoryItemCar->b_mobile) {
            car->offsetSpeedForMobile = inventoryItemCar->mobileMaxSpeedOffset;
            car->offsetRotationForMobile = inventoryItemCar->mobileWheelStearingOffsetReactivity;
        }
        // Player 1 goes to index 0. Numbers outside 1 to howManyCarsInRace are left out, and of
        // two cars with the same number the one found later stays.
        const int i = car->playerNumber - 1;
        if (i >= 0 && i < howManyCarsInRace) list_Cars[i] = car;
    }
    // Runs after the loop above because the triggers are given the completed list.
    for (GameObject* obj : gameObject().scene().findAllWithTag("TriggerAI"))
        if (auto* t = obj->get<TriggersAI>()) t->InitTriggersAI(list_Cars);
    // Set here too, since the test and tuning path does not pass through I_InitGame().
    b_initDone = true;
}

void Game_Manager::cameraSetUp() {
    // Split screen needs a second car that is not driven by AI; otherwise player 1 gets the whole
    // view and the dividing lines are hidden.
    const bool player2Human = list_Cars.size() > 1 && list_Cars[1] && !aiEnabled(*list_Cars[1]);
    if (player2Human && cam_P2) InitSplitScreenCameraP2();
    if (!list_Cars.empty() && list_Cars[0] && cam_P1) {
        if (player2Human) {
            InitSplitScreenCameraP1();
        } else {
            cam_P1->InitCamera(list_Cars[0].get(), false);
            setActive(obj_LineSplitScreen_Part_01, false);
            setActive(obj_LineSplitScreen_Part_02, false);
        }
    }
}

void Game_Manager::InitSplitScreenCameraP2() {
    if (!cam_P2 || list_Cars.size() < 2 || !list_Cars[1]) return;
    cam_P2->gameObject().setActive(true);
    if (splitScreenVertical) {
        cam_P2->InitCamera(list_Cars[1].get(), false);
        return;
    }
    cam_P2->InitCameraHorizontal(list_Cars[1].get(), true, "P2");
    if (Player2PositionPart2) {
        RectTransform& rt = RectTransform::of(*Player2PositionPart2);
        // Both anchors meet at the parent's lower right corner, and the zero offset puts the pivot
        // exactly there. This applies to the horizontal split only, as the vertical one has
        // returned above.
        rt.anchorMin = {1, 0};
        rt.anchorMax = {1, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {0, 0};
        Player2PositionPart2->transform.localPosition = Vec3{0};
    }
}

void Game_Manager::InitSplitScreenCameraP1() {
    if (!cam_P1 || list_Cars.empty() || !list_Cars[0]) return;
    // The dividing lines are switched on for the vertical split only; this branch leaves them as
    // they are.
    if (!splitScreenVertical) {
        cam_P1->InitCameraHorizontal(list_Cars[0].get(), true, "P1");
        return;
    }
    cam_P1->InitCamera(list_Cars[0].get(), true);
    setActive(obj_LineSplitScreen_Part_01, true);
    setActive(obj_LineSplitScreen_Part_02, true);
}

// Releases the cars and starts the lap clock together. It walks list_Cars, so CreateCarList() must
// have run before.
void Game_Manager::RaceStart() {
    for (auto& car : list_Cars)
        if (car) car->b_CountdownActivate = false;
    if (lapcounter) lapcounter->startTimer = true;
}

void Game_Manager::RaceIsFinished() {
    if (inputModule) inputModule->submitButton = "Submit";
    setActive(canvasMobileInputs, false);
    // Any mode other than these two, including one that was not recognised, takes the time trial
    // ending.
    if (mode_ == RaceMode::Arcade || mode_ == RaceMode::Championship)
        startRoutine("WinProcessARcade", WinProcessARcade());
    else
        startRoutine("WinProcessTimeTrial", WinProcessTimeTrial());
}

Routine Game_Manager::congratulationDelay() {
    showPage(RacePage::Congratulation);
    float t = 0;
    // The exact comparison works only because approach() stops on the target instead of stepping
    // past it. While paused the loop keeps yielding each frame but the time stands still.
    while (t != TimeBetweenCongratulationAndResultBoard) {
        if (!b_Pause) t = Math::approach(t, TimeBetweenCongratulationAndResultBoard, Time::frame());
        co_await nextFrame();
    }
}

Routine Game_Manager::WinProcessARcade() {
    co_await congratulationDelay();
    if (mode_ == RaceMode::Arcade) {
        // The page is opened before its button gets focus, here and in the other endings.
        showPage(RacePage::ArcadeResult);
        focus(buttonRestartGame_FirstSelectedGameObject);
    } else if (mode_ == RaceMode::Championship) {
        showPage(RacePage::ChampionshipResult);
        focus(buttonNextPage_FirstSelectedGameObjectChampionship);
    }
}

Routine Game_Manager::WinProcessTimeTrial() {
    co_await congratulationDelay();
    showPage(RacePage::TimeTrialEntry);
    if (leaderboard) leaderboard->InitPlayerScore();
    focus(buttonValidateLetter_FirstSelectedGameObject);
}

// Overwrites the player's stored difficulty with that of the current track. If the manager, the
// championship or an entry for the track is missing, the stored value stays.
void Game_Manager::useChampionshipDifficulty() {
    GameObject* obj = gameObject().scene().find("championshipManager");
    const championshipM* m = obj ? obj->get<championshipM>() : nullptr;
    const _Championship* c = m ? m->current() : nullptr;
    if (!c) {
        Log::line("VKZ Creator : championshipManager is missing");
        return;
    }
    const int t = m->currentTrackInTheList;
    if (t >= 0 && t < static_cast<int>(c->AI_Difficulty.size()))
        Prefs::setInt(PrefKeys::DifficultyChoise, c->AI_Difficulty[static_cast<std::size_t>(t)]);
}

void Game_Manager::showPage(int page) {
    if (canvas_MainMenu) canvas_MainMenu->GoToOtherPageWithHisNumber(page);
}

void Game_Manager::focus(const Ref<GameObject>& widget) {
    if (eventSystem) eventSystem->setSelectedGameObject(widget.get());
}

// A toggle, so calls must come in pairs; in these methods it holds up only the congratulation
// delay.
void Game_Manager::Pause() { b_Pause = !b_Pause; }

void Game_Manager::botkontrol() {
    // Compares the value before the increment: counting from 0, the third call shows the panel,
    // and later ones do nothing but count.
    if (qualifiedint++ == 2) {
        Log::line("bot kazandı");
        setActive(EliminatedPanel, true);
    }
}

void Game_Manager::DefaultInputsParameters() {
    InputDefaults::DefaultInputsParameters(defaultInputsValues.get(), InputDefaults::Writer::RaceScene);
}
