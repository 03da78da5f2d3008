/*
 * Carries a championship from race to race: it holds the chosen index, the track index, the point
 * totals and the unlock flags, and loads the scenes. After a race TimeResult passes its rows to
 * VKZ_CalculateResult, which adds them to listScore, ranks the cars and calls back into the board.
 * The board advances currentTrackInTheList, and the next AsynchronousLoad reads it. Unlock flags
 * go to the preferences as comma-separated words and are read back at start.
 */
#include "race/championshipM.hpp"
#include <algorithm>
#include <string>
#include "data/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/Prefs.hpp"
#include "race/Game_Manager.hpp"
#include "race/TimeResult.hpp"

namespace {
constexpr const char* kTrue = "True";
constexpr const char* kFalse = "False";

/// The pieces of a stored state between its commas; the empty one after the final comma is no piece.
std::vector<std::string> pieces(const std::string& text) {
    // "True,False," gives two pieces, and "True,,False" gives three with an empty one in the
    // middle, so later entries keep their index. Without a final comma the last piece ends at the
    // end of the text.
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t comma = text.find(',', from);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return out;
}
} // namespace

void championshipM::onCreate() {
    if (instance && instance.get() != this) {
        gameObject().scene().destroy(&gameObject());
        // Leaves before the instance is replaced, so the first manager keeps its points and track
        // index when a later scene brings another.
        return;
    }
    instance = this;
    // Set here rather than at start, so that a load asked for before the first frame keeps it.
    gameObject().persistent = true;
    for (GameObject* wall : gameObject().scene().findAllWithTag("Wall")) wall->layer = wallLayer;
    b_GlobalSkidMark = true;
}

void championshipM::onStart() {
    // Must come before the load, which then finds no key and stores the definitions' flags afresh.
    if (b_InitSave) Prefs::deleteKey(PrefKeys::chamionnshipState);
    VKZ_Load_ChampionshipData();
}

void championshipM::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving manager.
    if (instance.get() == this) instance.reset();
}

const _Championship* championshipM::current() const {
    if (!champInventory) return nullptr;
    const auto& list = champInventory->listOfChampionship;
    if (currentSelectedChampionship < 0 || currentSelectedChampionship >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(currentSelectedChampionship)];
}

void championshipM::VKZ_Load_ChampionshipData() {
    if (!champInventory) return;
    const auto& list = champInventory->listOfChampionship;
    listChampionshipState.clear();
    if (!Prefs::hasKey(PrefKeys::chamionnshipState)) {
        Log::line("List of unlock championship doesn't exist");
        for (const _Championship& c : list) listChampionshipState.push_back(c.UnlockChampionship);
        VKZ_Save_ChampionshipData();
        return;
    }
    // One entry per championship, whatever was stored: a piece that is missing or neither
    // "True" nor "False" takes the definition's flag, pieces past the list are ignored (a
    // state saved before championships were added or removed must not be indexed past).
    const std::vector<std::string> stored = pieces(Prefs::getString(PrefKeys::chamionnshipState));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string piece = i < stored.size() ? stored[i] : std::string();
        listChampionshipState.push_back(piece == kTrue || (piece != kFalse && list[i].UnlockChampionship));
    }
}

void championshipM::VKZ_Save_ChampionshipData() {
    std::string text;
    for (bool unlocked : listChampionshipState) text += std::string(unlocked ? kTrue : kFalse) + ",";
    Prefs::setString(PrefKeys::chamionnshipState, text);
}

void championshipM::VKZ_UnlockTrackInArcadeAndTimeTrialMode(int newChampionatUnlock) {
    if (!champInventory || !champInventory->UnlockTrackInArcadeAndTimeTrial) return;
    const auto& list = champInventory->listOfChampionship;
    if (newChampionatUnlock < 0 || newChampionatUnlock >= static_cast<int>(list.size())) return;
    Prefs::Batch batch;
    for (const std::string& scene : list[static_cast<std::size_t>(newChampionatUnlock)].scenesName)
        Prefs::setString(PrefKeys::trackLock(scene), "Unlocked");
}

void championshipM::VKZ_Init_Championship() {
    listScore.clear();
    currentTrackInTheList = 0;
    AsynchronousLoad();
}

void championshipM::VKZ_LoadASceneWhenPlayIsPressed_MainMenu() { AsynchronousLoad(); }

void championshipM::AsynchronousLoad() {
    // The scene it is asked from goes away with the load: the surviving manager runs it.
    championshipM* self = instance ? instance.get() : this;
    self->startRoutine("AsynchronousLoad", self->I_AsynchronousLoad());
}

Routine championshipM::I_AsynchronousLoad() {
    co_await endOfFrame();
    // Read after the wait, so a selection or track index changed later in the frame of the request
    // still counts.
    const _Championship* c = current();
    // After the final race the index equals the number of tracks, so a load asked for then ends
    // here with a log line.
    if (!c || currentTrackInTheList < 0 || currentTrackInTheList >= static_cast<int>(c->scenesName.size())) {
        Log::line("VKZ Creator : no championship track " + std::to_string(currentTrackInTheList) + " to load");
        co_return;
    }
    SceneManager& scenes = Engine::current().scenes();
    const std::string& name = c->scenesName[static_cast<std::size_t>(currentTrackInTheList)];
    if (scenes.indexOf(name) < 0) {
        Log::line("VKZ Creator : championship track '" + name + "' is not in the build list");
        co_return;
    }
    std::shared_ptr<AsyncLoad> op = scenes.loadAsync(name);
    op->allowSceneActivation = false;
    while (!op->isDone) {
        // Activation is held back until the load reports 0.9; the loop then keeps yielding a frame
        // at a time until the operation is done.
        if (op->progress >= 0.9f) op->allowSceneActivation = true;
        co_await nextFrame();
    }
}

std::vector<championshipM::carPositionCompare> championshipM::standings(const std::vector<int>& score, int cars) {
    std::vector<carPositionCompare> order;
    for (int i = 0; i < cars && i < static_cast<int>(score.size()); ++i)
        order.push_back({i, score[static_cast<std::size_t>(i)]});
    // Totals 5, 8, 8 for cars 0, 1, 2 sort to 0, 1, 2, and the reversal below gives 2, 1, 0.
    std::stable_sort(order.begin(), order.end(),
                     [](const carPositionCompare& a, const carPositionCompare& b) { return a.compare(&b) < 0; });
    // Reversed after a stable ascending sort: on equal points the higher car index ranks first.
    std::reverse(order.begin(), order.end());
    return order;
}

void championshipM::VKZ_CalculateResult(const std::vector<int>& listCarPosition, const std::vector<int>& listPoints) {
    Scene& scene = gameObject().scene();
    if (listScore.empty()) {
        GameObject* gmObject = scene.find("Game_Manager");
        const Game_Manager* gm = gmObject ? gmObject->get<Game_Manager>() : nullptr;
        // Sized once, at the first scored race, by the cars in Game_Manager or else by the rows
        // received. Later races add to the same list until it is cleared.
        listScore.assign(gm ? gm->list_Cars.size() : listCarPosition.size(), 0);
    }
    for (std::size_t k = 0; k < listCarPosition.size() && k < listPoints.size(); ++k) {
        const int car = listCarPosition[k];
        // Totals are kept by car index, not by row: if row 0 holds car 3 with 4 points,
        // listScore[3] grows by 4. An index outside the list is dropped.
        if (car >= 0 && car < static_cast<int>(listScore.size())) listScore[static_cast<std::size_t>(car)] += listPoints[k];
    }
    std::vector<int> carName, carPoints;
    // The row count limits the ranking to car indices below it, so the board gets no more entries
    // than it sent.
    for (const carPositionCompare& c : standings(listScore, static_cast<int>(listCarPosition.size()))) {
        carName.push_back(c.car);
        carPoints.push_back(c.total);
    }
    GameObject* board = scene.find("Result_Championship");
    // The board is found by object name in the manager's scene. Without it the points stay added,
    // but the track index is not advanced, since Part2 does that.
    if (TimeResult* result = board ? board->get<TimeResult>() : nullptr)
        result->VKZ_NextTrackOrRestartChampionship_Part2(carName, carPoints);
    else
        Log::line("VKZ Creator : Result_Championship is missing");
}
