/*
 * Measures how long the roof box stays in contact and requests a respawn when the time is up.
 * Entering starts a routine under kTimer and leaving stops it by that same name, so both must use
 * the one constant.
 */
#include "vehicle/CheckCarOnHisBack.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"
#include "vehicle/CarController.hpp"

void CheckCarOnHisBack::onStart() {
    boxCollider = gameObject().get<BoxCollider>();
    if (!carController) carController = gameObject().getInParent<CarController>();
}

void CheckCarOnHisBack::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag;
    // The start line and the AI volumes stand across the road, high enough for the roof.
    if (!gameObject().activeInHierarchy() || tag == "TriggerStart" || tag == "TriggerAI") return;
    if (const BoxCollider* box = boxCollider.get(); !box || !box->enabled) return;
    startRoutine(kTimer, CarOnBackTimer());
}

void CheckCarOnHisBack::onTriggerExit(Collider&) { stopRoutine(kTimer); }

Routine CheckCarOnHisBack::CarOnBackTimer() {
    float timer = 0;
    while (timer < kSeconds) {
        co_await nextFrame();
        const CarController* car = carController.get();
        // Pausing holds the count. With no car the clock still runs, but the request at the end is
        // skipped.
        if (!car || !car->b_Pause) timer = Math::approach(timer, kSeconds, Time::frame());
    }
    if (CarController* car = carController.get()) car->RespawnTheCar();
}
