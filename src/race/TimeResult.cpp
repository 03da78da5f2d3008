/*
 * Builds the result board row by row as cars finish, then turns the same rows into the
 * championship standings. onFrame waits for the LapCounter and adds a row once the car at
 * PositionCounter has finished. The next-page button stops that through b_btn_NextTrack, adds the
 * remaining cars and hands listCarPosition and listPoints to championshipM. VKZ_CalculateResult
 * there calls Part2 on the board, which advances the track index, relabels the rows and checks for
 * an unlock.
 */
#include "race/TimeResult.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/UpdateSpriteScale.hpp"
#include "frontend/objStamp.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/LapCounter.hpp"
#include "race/RaceMode.hpp"
#include "race/championshipM.hpp"
#include "vehicle/CarController.hpp"

namespace {
void setActive(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}

/// Moves a sound's volume towards `target` by at most `delta`.
void fade(const Ref<AudioSource>& source, float target, float delta) {
    if (source) source->setVolume(Math::approach(source->volume(), target, delta));
}
} // namespace

void TimeResult::onStart() {
    showStamp(objStamp_01);
    changeBtnNavigation = VKZ_ChangeButtonNavigation{};
    focus(btn_NextPage);
}

void TimeResult::findLapCounter() {
    if (lapCounter) return;
    if (GameObject* line = gameObject().scene().find("StartLine_lapCounter")) lapCounter = line->get<LapCounter>();
}

void TimeResult::onFrame() {
    findLapCounter();
    LapCounter* lc = lapCounter.get();
    if (!lc) return;
    if (!b_btn_NextTrack) {
        // The flags follow the size of raceFinished, so the first pass normally sizes them and
        // sets the content's height: 8 cars make 8 * 40 = 320 units.
        if (TimeIsCalulated.size() != lc->raceFinished.size()) {
            TimeIsCalulated.assign(lc->raceFinished.size(), false);
            if (GameObject* content = objScoreContent.get())
                RectTransform::of(*content).sizeDelta = {0, kRowHeight * static_cast<float>(TimeIsCalulated.size())};
        }
        // In index order, each pass: rows whose positions follow each other in index order
        // come in one frame; a position whose car still races holds back every later one.
        for (std::size_t i = 0; i < TimeIsCalulated.size(); ++i)
            if (lc->raceFinished[i] && !TimeIsCalulated[i] && i < lc->carPosition.size() &&
                lc->carPosition[i] == PositionCounter)
                VKZ_InstantiateScorePrefab(static_cast<int>(i));
    }
    // Runs even after b_btn_NextTrack is set, so the sounds go on fading during the standings. It
    // must stay below the null check, since fadeSounds uses lapCounter without testing it.
    fadeSounds();
}

void TimeResult::fadeSounds() {
    const float dt = Time::frame();
    for (const Ref<CarController>& car : lapCounter->carController) {
        if (!car) continue;
        // This sound settles at 0.1 rather than silence: at the default fadeSpeed a volume of 0.5
        // needs (0.5 - 0.1) / 0.1 = 4 seconds. The other two go to 0 at one unit per second,
        // whatever fadeSpeed is.
        fade(car->audio_, 0.1f, fadeSpeed * dt);
        fade(car->objSkid_Sound, 0, dt);
        fade(car->obj_CarImpact_Sound, 0, dt);
    }
}

// Points fall by one per position, down to 1 for the last: with 4 cars, positions 1 to 4 earn 4,
// 3, 2 and 1.
int TimeResult::pointsAt(int position) const {
    const int cars = lapCounter ? static_cast<int>(lapCounter->carController.size()) : 0;
    return cars + 1 - position;
}

void TimeResult::VKZ_InstantiateScorePrefab(int value) {
    LapCounter* lc = lapCounter.get();
    GameObject* content = objScoreContent.get();
    // These checks come before the first change, so a refused call leaves the car unflagged and
    // PositionCounter where it was, and a later call can try again.
    if (!lc || !content || !objScore || value < 0 || value >= static_cast<int>(TimeIsCalulated.size())) return;
    TimeIsCalulated[static_cast<std::size_t>(value)] = true;
    GameObject& row = gameObject().scene().instantiate(objScore, &content->transform);
    // listScore does not hold this row yet: the first goes to -20, the second to -60, the third to
    // -100.
    RectTransform::of(row).anchoredPosition.y = -kRowHeight * (static_cast<float>(listScore.size()) + 0.5f);
    const int points = pointsAt(PositionCounter);
    setCell(row.transform, 0, std::to_string(PositionCounter));
    if (row.transform.childCount() > 1)
        if (Text* name = row.transform.child(1)->gameObject().get<Text>()) PlayerName(value, *name);
    const std::size_t i = static_cast<std::size_t>(value);
    setCell(row.transform, 2, F_Timer(i < lc->carTime.size() ? lc->carTime[i] : 0));
    row.name = std::to_string(PositionCounter);
    // The three lists must grow together: championshipM pairs listCarPosition[k] with
    // listPoints[k], and the standings reuse listScore[k] for rank k + 1.
    listScore.emplace_back(&row);
    listPoints.push_back(points);
    listCarPosition.push_back(value);
    if (raceModeNamed(Prefs::getString(PrefKeys::Which_GameMode)) == RaceMode::Championship)
        setCell(row.transform, 3, "+" + std::to_string(points));
    // Moved on last, because the label, the points and the row's name above all use the current
    // position.
    ++PositionCounter;
}

// Car number 2 gets a player label only with b_AutoAcceleration off; otherwise it is named like a
// bot. An index without a car falls to the CPU label, which counts from 1: index 4 becomes number
// 5.
void TimeResult::PlayerName(int value, Text& objNameTxt) const {
    const LapCounter* lc = lapCounter.get();
    const CarController* c = lc && value >= 0 && value < static_cast<int>(lc->carController.size())
                                 ? lc->carController[static_cast<std::size_t>(value)].get()
                                 : nullptr;
    if (c && c->playerNumber == 1)
        objNameTxt.text = stringForPlayerText + "1";
    else if (c && c->playerNumber == 2 && !c->b_AutoAcceleration)
        objNameTxt.text = stringForPlayerText + "2";
    else if (c && useCarName)
        objNameTxt.text = c->gameObject().name;
    else
        objNameTxt.text = stringForCPUText + " " + std::to_string(value + 1);
}

std::string TimeResult::F_Timer(float value) { return LapCounter::raceTimeText(value); }

void TimeResult::VKZ_NextTrackOrRestartChampionship() {
    if (objStamp_01 && !objStamp_01->b_AnimationEnded) return;
    findLapCounter();
    LapCounter* lc = lapCounter.get();
    if (!lc) return;
    b_btn_NextTrack = true;
    if (TimeIsCalulated.size() != lc->raceFinished.size()) TimeIsCalulated.assign(lc->raceFinished.size(), false);
    // This writes into the shared LapCounter: cars still driving count as finished for whatever
    // reads raceFinished afterwards.
    for (std::size_t i = 0; i < lc->raceFinished.size(); ++i) lc->raceFinished[i] = true;
    const int cars = static_cast<int>(TimeIsCalulated.size());
    // Takes the remaining cars in rank order, because rows are numbered and scored by
    // PositionCounter, not by p. With 4 cars and two rows made, p runs over 3 and 4; if no car
    // holds position 3, the car at 4 gets row 3 and 2 points.
    for (int p = PositionCounter; p <= cars; ++p)
        for (int i = 0; i < cars; ++i)
            if (!TimeIsCalulated[static_cast<std::size_t>(i)] && i < static_cast<int>(lc->carPosition.size()) &&
                lc->carPosition[static_cast<std::size_t>(i)] == p)
                VKZ_InstantiateScorePrefab(i);
    // A car the ranking never placed (or placed on a shared position) still gets its row
    // and its points, last, rather than vanishing from the standings.
    for (int i = 0; i < cars; ++i)
        if (!TimeIsCalulated[static_cast<std::size_t>(i)]) VKZ_InstantiateScorePrefab(i);
    GameObject* managerObject = gameObject().scene().find("championshipManager");
    if (championshipM* m = managerObject ? managerObject->get<championshipM>() : nullptr)
        m->VKZ_CalculateResult(listCarPosition, listPoints);
    else
        Log::line("VKZ Creator : championshipManager is missing");
}

void TimeResult::VKZ_NextTrackOrRestartChampionship_Part2(const std::vector<int>& carName,
                                                          const std::vector<int>& carPoints) {
    const championshipM* m = championshipM::instance.get();
    const _Championship* c = m ? m->current() : nullptr;
    if (!c) return;
    championshipM& manager = *championshipM::instance.get();
    setActive(objNextPage, false);
    b_btn_NextTrack = true;
    const int tracks = static_cast<int>(c->scenesName.size());
    // Decided before the index is advanced: with 4 tracks, index 2 gives 2 < 3 and the next-track
    // page, while index 3 gives the final page and leaves the index at 4, the value the unlock
    // check looks for.
    const bool moreTracks = manager.currentTrackInTheList < tracks - 1;
    ++manager.currentTrackInTheList;
    if (moreTracks) {
        setActive(objNextTrack, true);
        if (txt_ScreenTitle) txt_ScreenTitle->text = s_NewTitleGlobalresult;
        showStamp(objStamp_02);
        if (updateSpriteScale) updateSpriteScale->VKZ_UpdateNextTrackSprite();
        focus(btn_NextTrack);
        changeBtnNavigation.VKZ_NewButtonNavigation(btn_MainMenu.get(), btn_NextTrack.get(), "Right");
    } else {
        setActive(objRestartChampionship, true);
        if (txt_ScreenTitle) txt_ScreenTitle->text = s_NewTitleFinalResult;
        showStamp(objStamp_03);
        if (updateSpriteScale) updateSpriteScale->VKZ_UpdateTrackSprite();
        focus(btn_MainMenu);
        changeBtnNavigation.VKZ_NewButtonNavigation(btn_MainMenu.get(), btn_RestartChampionship.get(), "Right");
    }
    setActive(objTxt_Time, false);

    const int players = Prefs::getInt(PrefKeys::HowManyPlayers, 1);
    const LapCounter* lc = lapCounter.get();
    // Row k now stands for rank k + 1 instead of race position, so the car in it may change. The
    // shortest of the three lists bounds the loop.
    for (std::size_t k = 0; k < listScore.size() && k < carName.size() && k < carPoints.size(); ++k) {
        GameObject* rowObject = listScore[k].get();
        if (!rowObject) continue;
        Transform* row = &rowObject->transform;
        const int car = carName[k];
        std::string name;
        // Humans are told by the stored player count here, not by the car components: with 1
        // player car 0 is a player, with 2 players cars 0 and 1 are. Their names therefore need no
        // lap counter.
        if ((car == 0 && players == 1) || ((car == 0 || car == 1) && players == 2))
            name = stringForPlayerText + std::to_string(car + 1);
        else if (useCarName && lc && car >= 0 && car < static_cast<int>(lc->carController.size()) &&
                 lc->carController[static_cast<std::size_t>(car)])
            name = lc->carController[static_cast<std::size_t>(car)]->gameObject().name;
        else
            name = stringForCPUText + " " + std::to_string(car + 1);
        setCell(*row, 0, std::to_string(k + 1));
        setCell(*row, 1, name);
        setCell(*row, 2, "", false);
        setCell(*row, 3, std::to_string(carPoints[k]));
    }
    VKZ_checkIfNewChampionshipNeedToBeUnlocked(carName, carPoints);
}

void TimeResult::VKZ_checkIfNewChampionshipNeedToBeUnlocked(const std::vector<int>& carName, const std::vector<int>&) {
    championshipM* m = championshipM::instance.get();
    const _Championship* c = m ? m->current() : nullptr;
    const int next = m ? m->currentSelectedChampionship + 1 : 0;
    // A null manager gives a null c, and the short circuit then keeps m from being read. The
    // branch is also taken after races before the last track, where the index is still below the
    // track count.
    if (!c || m->currentTrackInTheList != static_cast<int>(c->scenesName.size()) ||
        next >= static_cast<int>(m->champInventory->listOfChampionship.size())) {
        Log::line("No more Championship not Available");
        return;
    }
    if (static_cast<std::size_t>(next) < m->listChampionshipState.size() && m->listChampionshipState[static_cast<std::size_t>(next)])
        return;
    const int players = Prefs::getInt(PrefKeys::HowManyPlayers, 1);
    if (players != 1 && players != 2) return;
    const int winner = carName.empty() ? -1 : carName.front();
    // Empty standings give winner -1, which does not qualify. With two players, either of them in
    // first place is enough.
    const bool qualified = players == 1 ? winner == 0 : (winner == 0 || winner == 1);
    if (!qualified) {
        Log::line("New Championship not Available");
        return;
    }
    Log::line("New Championship Available");
    setActive(grp_Medal, true);
    if (m->listChampionshipState.size() <= static_cast<std::size_t>(next)) m->listChampionshipState.resize(next + 1, false);
    // Has to precede the save, which writes listChampionshipState as it stands.
    m->listChampionshipState[static_cast<std::size_t>(next)] = true;
    // The championship and its tracks open together or, after a crash, not at all.
    Prefs::Batch batch;
    m->VKZ_Save_ChampionshipData();
    m->VKZ_UnlockTrackInArcadeAndTimeTrialMode(next);
}

void TimeResult::VKZ_RestartChampionship() {
    if (championshipM* m = championshipM::instance.get()) {
        m->listScore.clear();
        m->currentTrackInTheList = 0;
        m->AsynchronousLoad();
    }
}

// The track index was already advanced when the standings were shown, so loading is all that is
// left to do.
void TimeResult::VKZ_LoadNextChampionshipTrack() {
    if (championshipM* m = championshipM::instance.get()) m->AsynchronousLoad();
}

void TimeResult::focus(const Ref<Button>& button) const {
    if (!button) return;
    if (GameObject* es = gameObject().scene().find("EventSystem"))
        if (EventSystem* system = es->get<EventSystem>()) system->setSelectedGameObject(&button->gameObject());
}

void TimeResult::showStamp(const Ref<objStamp>& stamp) {
    if (!stamp) return;
    stamp->gameObject().setActive(true);
    stamp->AP_LogoAnimation();
}

void TimeResult::setCell(Transform& row, int index, const std::string& text, bool shown) {
    if (index >= row.childCount()) return;
    GameObject& cell = row.child(index)->gameObject();
    cell.setActive(shown);
    if (Text* label = cell.get<Text>()) label->text = text;
}
