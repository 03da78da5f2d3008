/*
 * Decides how a level ends from the cars that enter its trigger. The start reads the player count
 * and schedules a search for the cars one second later. Each car's first arrival is recorded and
 * stops that car, then the player count selects the ending. Both kinds of ending set the outcome
 * before calling endLevel, and a non-empty outcome turns away later arrivals.
 */
#include "party/FinishManager.hpp"
#include <algorithm>
#include "ads/ReklamScript.hpp"
#include "ai/CarAI.hpp"
#include "data/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "vehicle/CarController.hpp"

namespace {
void setActive(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}
} // namespace

void FinishManager::onStart() {
    // With nothing stored the count is 0, and onTriggerEnter then records no arrival.
    whatplayer = Prefs::getInt(PrefKeys::HowManyPlayers, 0);
    setActive(butonset, true);
    invoke("beklecar", 1.0, [this] { beklecar(); });
}

void FinishManager::beklecar() {
    // Cleared first because onePlayerEnd may run the search again.
    arrCars.clear();
    for (GameObject* obj : gameObject().scene().findAllWithTag("Car")) {
        arrCars.emplace_back(obj);
        if (CarController* car = obj->get<CarController>(); car && car->playerNumber == 1) carplayer = car;
    }
}

void FinishManager::onTriggerEnter(Collider& other) {
    GameObject& obj = other.gameObject();
    if (obj.tag != "Car") return;
    CarController* car = obj.getInParent<CarController>();
    // A car has several colliders and may drive out and back in: it arrives once. After
    // the ending nothing changes any more, so a late bot cannot turn a loss into a win.
    if (!car || !outcome.empty() || std::find(finishOrder.begin(), finishOrder.end(), car->playerNumber) != finishOrder.end()) return;
    caraiscript = obj.getInParent<CarAI>();
    carcontroller = car;
    // A car whose CarAI is absent or disabled counts as human.
    const bool bot = caraiscript && caraiscript->enabled;
    if (whatplayer != 1 && whatplayer != 2) return;
    finishOrder.push_back(car->playerNumber);
    // An arrived car stops where it is instead of driving on around the route.
    car->raceIsFinished = true;

    if (whatplayer == 2) {
        // The bot is already recorded and stopped, but it does not affect a two-player result.
        if (bot) return;
        setActive(goldloseset, false);
        setActive(goldwinset, false);
        Log::line("2playeralgıladı");
        if (car->playerNumber == 2) {
            Log::line("2.playerdeydi");
            outcome = "player1won";
            endLevel(finishpanel);
            setActive(player1won, true);
        } else if (car->playerNumber == 1) {
            Log::line("1.playerdeydi");
            outcome = "player2won";
            endLevel(finishpanel);
            setActive(player2won, true);
        }
        return;
    }
    if (!bot) {
        onePlayerEnd("eliminated", losergoldtext, eliminepanel);
        return;
    }
    // Repeat arrivals were turned away above, so this counts distinct cars: the eighth bot leaves
    // 8 and play goes on, the ninth makes 9 and wins.
    if (++qualifiedint == kBotsToWin) onePlayerEnd("win", finishgoldtext, finishpanel);
}

void FinishManager::onePlayerEnd(const std::string& result, const Ref<Text>& goldText, const Ref<GameObject>& panel) {
    // The player can arrive before the delayed search has run, so it is made here if needed; if
    // there is still no car, the gold shown and stored is 0.
    if (!carplayer) beklecar();
    finalgoldint = carplayer ? carplayer->goldint : 0;
    if (goldText) goldText->text = std::to_string(finalgoldint);
    Prefs::setInt(PrefKeys::HowManyGold, finalgoldint);
    if (result == "win") Log::line("altinimiz" + std::to_string(finalgoldint));
    outcome = result;
    endLevel(panel);
    ReklamScript::InsterstitialGoster();
}

void FinishManager::endLevel(const Ref<GameObject>& panel) {
    setActive(panel, true);
    // This is a toggle, so a second call would undo the first; the outcome check in onTriggerEnter
    // keeps it to one.
    if (Collider* c = colliderset.get()) c->enabled = !c->enabled;
    setActive(butonset, false);
}
