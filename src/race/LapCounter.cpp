#include "race/LapCounter.hpp"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "ai/WaypointCircuit.hpp"
#include "data/InventoryCar.hpp"
#include "data/PrefKeys.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// The shortest of the laps that end at these race times, the first lap from time 0.
std::optional<float> bestLap(const std::vector<float>& ends) {
    std::optional<float> best;
    float start = 0;
    for (const float end : ends) {
        if (!best || end - start < *best) best = end - start;
        start = end;
    }
    return best;
}

bool isBot(const GameObject& car) {
    const CarAI* ai = car.get<CarAI>();
    return ai && ai->enabled;
}

/// The car a collider belongs to: its own object, or the car root above it.
GameObject* carObjectOf(Collider& c) {
    if (CarController* cc = c.gameObject().getInParent<CarController>()) return &cc->gameObject();
    return &c.gameObject();
}
} // namespace

std::string LapCounter::raceTimeText(float v) {
    const int m = static_cast<int>(std::floor(v / 60.0f));
    const int s = static_cast<int>(std::floor(std::fmod(v, 60.0f)));
    const int ms = static_cast<int>(std::floor(std::fmod(v * 1000.0f, 1000.0f)));
    char buf[48];
    if (m == 0)
        std::snprintf(buf, sizeof buf, "%02d:%03d", s, ms);
    else
        std::snprintf(buf, sizeof buf, "%d:%02d:%03d", m, s, ms);
    return buf;
}

void LapCounter::onStart() {
    const Game_Manager* manager = Game_Manager::instance.get();
    if (!manager || manager->mode() != RaceMode::Online) Online_InitLapCOunter();
}

void LapCounter::Online_InitLapCOunter() { startRoutine("InitLapCounter", startRoutineBody()); }

Routine LapCounter::startRoutineBody() {
    if (inventoryItemCar) b_ActivateLapCounter = inventoryItemCar->b_LapCounter;
    Scene& scene = gameObject().scene();
    if (GameObject* path = scene.find("Track_Path")) Track = path->get<WaypointCircuit>();
    if (GameObject* gm = scene.find("Game_Manager")) gameManager = gm->get<Game_Manager>();
    co_await until([this] { return gameManager && gameManager->b_initDone; });

    const int n = gameManager->howManyCarsInRace;
    car.assign(n, {});
    carController.assign(n, {});
    carProgressDistance.assign(n, 0.0f);
    carLap.assign(n, 0);
    carTime.assign(n, 0.0f);
    carLapEnds.assign(n, {});
    raceFinished.assign(n, false);
    carPosition.assign(n, 0);

    for (GameObject* obj : scene.findAllWithTag("Car")) {
        CarController* cc = obj->get<CarController>();
        if (!cc) continue;
        const int i = cc->playerNumber - 1;
        if (i < 0 || i >= n) continue; // outside the grid: cannot be listed
        car[i] = obj->get<CarPathFollow>();
        carController[i] = cc;
        if (cc->playerNumber == 2 && !isBot(*obj)) player2IsManageByCPU = false;
    }
    initDone = true;
    if (n > 0 && car[0] && Txt_P1_Lap) Txt_P1_Lap->text = lapText(0);
    if (n > 1 && car[1] && Txt_P2_Lap) Txt_P2_Lap->text = lapText(1);
    co_await nextFrame();
}

std::string LapCounter::lapText(int i) const {
    return "Lap " + std::to_string(car[i]->iLapCounter) + "/" + std::to_string(lapNumber);
}

void LapCounter::onFrame() {
    if (b_Pause || !initDone) return;
    for (size_t i = 0; i < car.size(); ++i)
        if (car[i]) {
            carLap[i] = car[i]->iLapCounter;
            carProgressDistance[i] = car[i]->progressDistance;
        }
    if (Track && trackLengthReference == 0) trackLengthReference = Track->Length;
    rankCars();
    if (startTimer) {
        Timer += Time::frame();
        if (Txt_Timer) Txt_Timer->text = raceTimeText(Timer);
    }
}

std::vector<int> LapCounter::gridOrder() const {
    std::vector<int> order(car.size());
    for (std::size_t i = 0; i < car.size(); ++i) order[i] = static_cast<int>(i);
    // Slots left empty (cars that did not fit the grid) hold no place.
    std::stable_partition(order.begin(), order.end(), [this](int i) { return bool(car[i]); });
    return order;
}

std::vector<int> LapCounter::raceOrder() const {
    const int n = static_cast<int>(car.size());
    std::vector<progressionCompare> entries(n);
    for (int i = 0; i < n; ++i) {
        const float distance = (trackLengthReference * carLap[i] + carProgressDistance[i]) * 1000.0f;
        entries[i] = {static_cast<long long>(std::nearbyint(distance)), i};
    }
    // Equal totals keep the grid's order: the cars of the first rows all count the same
    // distance until they roll past the loop's wrap, just behind the line.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const progressionCompare& a, const progressionCompare& b) { return a.compare(&b) > 0; });
    std::vector<int> order(n);
    for (int k = 0; k < n; ++k) order[k] = entries[k].index;
    return order;
}

void LapCounter::rankCars() {
    RefreshPositionTimer = Math::approach(RefreshPositionTimer, RefreshPosTime_, Time::frame());
    const bool refreshTexts = RefreshPositionTimer == RefreshPosTime_;
    // Until the race time runs the cars stand where the grid put them, and so do their places.
    const bool onTheGrid = Timer == 0;
    const std::vector<int> order = onTheGrid ? gridOrder() : raceOrder();

    const std::string of = "/" + std::to_string(car.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        if (!car[i] || raceFinished[i]) continue;
        if (i <= 1) {
            if (b_Multiplayer) continue;
            Text* label = (i == 0 ? Txt_P1 : Txt_P2).get();
            if (!label) continue;
            if (refreshTexts || onTheGrid) label->text = std::to_string(k + 1) + of;
        }
        carPosition[i] = static_cast<int>(k) + 1;
    }
    if (refreshTexts) RefreshPositionTimer = 0;
    resolveFinishedTies();
}

void LapCounter::resolveFinishedTies() {
    const int n = static_cast<int>(car.size());
    // How many cars hold each position, kept up to date as the pass moves them.
    std::vector<int> holders(n + 2, 0);
    auto count = [&](int p, int change) {
        if (p < 0) return;
        if (p >= static_cast<int>(holders.size())) holders.resize(p + 1, 0);
        holders[p] += change;
    };
    bool tied = false;
    for (int k = 0; k < n; ++k) {
        if (!car[k]) continue;
        count(carPosition[k], 1);
        for (int j = 0; j < k && !tied; ++j) tied = raceFinished[k] && raceFinished[j] && car[j] && carPosition[j] == carPosition[k];
    }
    if (!tied) return;
    auto move = [&](int k, int to) {
        if (car[k]) {
            count(carPosition[k], -1);
            count(to, 1);
        }
        carPosition[k] = to;
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (i == j || !raceFinished[i] || !raceFinished[j] || carPosition[i] != carPosition[j]) continue;
            const int p = carPosition[i];
            if (p == 1 || (p - 1 >= 0 && p - 1 < static_cast<int>(holders.size()) && holders[p - 1] > 0)) {
                move(carTime[j] > carTime[i] ? j : i, p + 1);
            } else {
                move(carTime[i] < carTime[j] ? i : j, p - 1);
            }
        }
}

int LapCounter::indexOfCarObject(const GameObject& obj) const {
    for (size_t i = 0; i < car.size(); ++i)
        if (car[i] && &car[i]->gameObject() == &obj) return static_cast<int>(i);
    return -1;
}

void LapCounter::onTriggerEnter(Collider& other) {
    GameObject* obj = carObjectOf(other);
    CarPathFollow* tracker = obj->get<CarPathFollow>();
    if (!tracker || !obj->compareTag("Car")) return;
    const int i = indexOfCarObject(*obj);
    if (tracker->iLapCounter < lapNumber + 1 && b_ActivateLapCounter && !b_Multiplayer) {
        if (i == 0 && Txt_P1_Lap) Txt_P1_Lap->text = lapText(0);
        if (i == 1 && Txt_P2_Lap) Txt_P2_Lap->text = lapText(1);
    }
    if (b_ActivateLapCounter && i >= 0) noteLapEnd(i, tracker->iLapCounter - 1);
    if (b_ActivateLapCounter && tracker->iLapCounter >= lapNumber + 1 && i >= 0) finishCar(i);
}

// One entry per crossing that completes a lap more: a car that backs over the line and
// crosses again, or touches it with several colliders, has no lap to add.
void LapCounter::noteLapEnd(int i, int lapsDriven) {
    std::vector<float>& ends = carLapEnds[i];
    if (raceFinished[i] || lapsDriven <= static_cast<int>(ends.size())) return;
    ends.push_back(Timer);
}

void LapCounter::finishCar(int i) {
    if (raceFinished[i]) {
        if (carController[i]) carController[i]->raceIsFinished = true;
        return;
    }
    raceFinished[i] = true;
    carTime[i] = Timer;
    // The next place in the finish order. The live ranking gives the same place in a clean
    // race; after a respawn has carried a car across the loop, or between cars that finished
    // side by side, it could give a place already taken, and the tie rule then pushed cars
    // past the size of the field.
    carPosition[i] = static_cast<int>(std::count(raceFinished.begin(), raceFinished.end(), true));
    if (carController[i]) carController[i]->raceIsFinished = true;
    if (!gameManager || gameManager->mode() == RaceMode::Online) return;
    if (i == 0 && player2IsManageByCPU) {
        currentScore = static_cast<int>(std::nearbyint(carTime[0] * 1000.0f));
        Prefs::setInt(PrefKeys::CurrentScore, currentScore);
        gameManager->RaceIsFinished();
    } else if ((i == 0 || i == 1) && !player2IsManageByCPU) {
        const bool bothDone = carController.size() > 1 && carController[0] && carController[1] &&
                              carController[0]->raceIsFinished && carController[1]->raceIsFinished;
        if (bothDone) gameManager->RaceIsFinished();
    }
}

std::vector<RaceStanding> LapCounter::standings() const {
    std::vector<RaceStanding> board;
    for (std::size_t i = 0; i < carController.size(); ++i) {
        const CarController* cc = carController[i].get();
        if (!cc) continue;
        RaceStanding s;
        s.playerNumber = cc->playerNumber;
        s.name = cc->gameObject().name;
        s.bot = isBot(cc->gameObject());
        s.finished = raceFinished[i];
        s.position = carPosition[i];
        // The tracker counts the lap being driven, from 1; a car that finished has them all.
        s.lapsCompleted = s.finished ? lapNumber : std::clamp(carLap[i] - 1, 0, lapNumber);
        if (s.finished) s.time = carTime[i];
        s.bestLap = bestLap(carLapEnds[i]);
        board.push_back(std::move(s));
    }
    auto key = [](const RaceStanding& s) { return s.position > 0 ? s.position : 1 << 20; };
    std::stable_sort(board.begin(), board.end(),
                     [&](const RaceStanding& a, const RaceStanding& b) { return key(a) < key(b); });
    return board;
}

bool LapCounter::allFinished() const {
    bool listed = false;
    for (std::size_t i = 0; i < carController.size(); ++i) {
        if (!carController[i]) continue;
        if (!raceFinished[i]) return false;
        listed = true;
    }
    return listed;
}

void LapCounter::Pause() { b_Pause = !b_Pause; }
void LapCounter::displayLap(CarPathFollow*) {}
