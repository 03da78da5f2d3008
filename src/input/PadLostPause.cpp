#include "input/PadLostPause.hpp"
#include <algorithm>
#include "input/BindingKey.hpp"
#include "input/SetupInputs.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "race/PauseManager.hpp"
#include "vehicle/CarController.hpp"

namespace {
template <class T>
T* onObject(Scene& scene, const char* name) {
    GameObject* obj = scene.find(name);
    return obj ? obj->get<T>() : nullptr;
}

bool usesPad(const CarController& car, int pad) {
    for (const std::string* b : {&car.Input_Left, &car.Input_Right, &car.Input_Accelerator, &car.Input_Break, &car.Respawn})
        if (BindingKey::padOf(*b) == pad) return true;
    return false;
}

/// The car's own record of what was held, which would otherwise carry on after the pause.
void releaseHeld(CarController& car) {
    car.b_btn_Acce = car.b_btn_Break = car.b_btn_Left = car.b_btn_Right = false;
    car.b_RespawnMobile = false;
    car.b_CarAccelerate = false;
    car.Input_Acceleration = 0;
    car.btn_Rotation = 0;
    car.ReachMaxRotation = 0;
    car.turnDirection = 0;
}
} // namespace

void PadLostPause::onStart() {
    if (label) label->text = kMessage;
    showPanel(false);
}

CarController* PadLostPause::carOf(int pad) const {
    Game_Manager* gm = Game_Manager::instance.get();
    if (!gm) return nullptr;
    for (const Ref<CarController>& ref : gm->list_Cars)
        if (CarController* car = ref.get(); car && !car->b_AutoAcceleration && !car->raceIsFinished && usesPad(*car, pad))
            return car;
    return nullptr;
}

void PadLostPause::onFrame() {
    bool lostNow = false;
    for (const PadEvent& e : Input::padEvents()) {
        if (e.kind == PadEvent::Kind::Disconnected) {
            if (CarController* car = carOf(e.pad)) {
                lose(e.pad, *car);
                lostNow = true;
            }
        } else if (auto it = std::find(missing_.begin(), missing_.end(), e.pad); it != missing_.end()) {
            Log::line("Input: controller " + std::to_string(e.pad) + " is back");
            players_.erase(players_.begin() + (it - missing_.begin()));
            missing_.erase(it);
            if (missing_.empty()) {
                carryOn();
                return;
            }
            showPanel(true);
        }
    }
    if (!waiting()) return;
    // The pad's leaving lets its buttons go; only a press made after it answers.
    const bool answered = !lostNow && Input::anyKeyDown();
    // The message takes every key while it shows: the components after this one (it is
    // made before them) see none, and the menus do not move under it. A remapping row that
    // gives up its wait for the lost pad turns navigation on again, hence every frame.
    Input::clearFrame();
    if (EventSystem* events = eventSystem()) events->sendNavigationEvents = false;
    if (!answered) return;
    missing_.clear();
    players_.clear();
    carryOn();
}

void PadLostPause::lose(int pad, CarController& car) {
    releaseHeld(car);
    if (std::find(missing_.begin(), missing_.end(), pad) != missing_.end()) return;
    Log::line("Input: controller " + std::to_string(pad) + " of player " + std::to_string(car.playerNumber) +
              " disconnected");
    const bool first = missing_.empty();
    missing_.push_back(pad);
    players_.push_back(car.playerNumber);
    showPanel(true);
    if (!first) return;
    PauseManager* pm = onObject<PauseManager>(gameObject().scene(), "PauseManager");
    pausedHere_ = pm && !pm->paused();
    if (pausedHere_) pm->PauseGame();
}

void PadLostPause::carryOn() {
    showPanel(false);
    Scene& scene = gameObject().scene();
    // Navigation is off only while a remapping row waits for its answer.
    if (EventSystem* events = eventSystem()) {
        const std::vector<SetupInputs*> pages = scene.findAll<SetupInputs>();
        events->sendNavigationEvents =
            std::none_of(pages.begin(), pages.end(), [](const SetupInputs* s) { return s->b_WaitForInputs; });
    }
    PauseManager* pm = onObject<PauseManager>(scene, "PauseManager");
    if (pausedHere_ && pm && pm->paused()) pm->PauseGame();
    pausedHere_ = false;
}

EventSystem* PadLostPause::eventSystem() const { return onObject<EventSystem>(gameObject().scene(), "EventSystem"); }

void PadLostPause::showPanel(bool on) {
    if (panel) panel->setActive(on);
    if (!players || !on) return;
    std::vector<int> sorted = players_;
    std::sort(sorted.begin(), sorted.end());
    std::string who = sorted.size() > 1 ? "Players " : "Player ";
    for (std::size_t i = 0; i < sorted.size(); ++i) who += (i ? " and " : "") + std::to_string(sorted[i]);
    players->text = who;
}
