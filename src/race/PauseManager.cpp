/*
 * Holds a race still and lets it go again by finding its parts in the scene by name or tag and
 * calling Pause on them. One flag, paused_, tells which half of the toggle comes next, and while
 * it is clear onFrame keeps recording the page on show. Resume, Restart and BackToMenu release
 * first, then change page or scene.
 */
#include "race/PauseManager.hpp"
#include "ai/CarAI.hpp"
#include "camera/Cam_Follow.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "race/Countdown.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

// Asked every frame: the page manager is looked up by name only when it is not known yet.
Menu_Manager* PauseManager::pages() {
    // A remembered manager counts only while its object is active; otherwise the lookup runs again
    // and may leave null, which callers must test.
    if (Menu_Manager* known = pages_.get(); known && known->gameObject().activeInHierarchy()) return known;
    GameObject* canvas = gameObject().scene().find("Canvas_MainMenu");
    pages_ = canvas ? canvas->get<Menu_Manager>() : nullptr;
    return pages_.get();
}

void PauseManager::onFrame() {
    // Whatever shows until the pause comes is what the pause page covers.
    if (paused_) return;
    // Skipping the pause page matters if it opens before paused_ is set: recorded here, it would
    // be the page Resume returns to.
    if (Menu_Manager* menu = pages(); menu && menu->CurrentPage != RacePage::Pause)
        coveredPage_ = menu->CurrentPage;
}

void PauseManager::PauseGame() {
    paused_ = !paused_;
    Scene& scene = gameObject().scene();
    if (GameObject* gm = scene.find("Game_Manager")) {
        if (auto* c = gm->get<Countdown>()) c->Pause();
        if (auto* m = gm->get<Game_Manager>()) m->Pause();
    }
    for (GameObject* car : scene.findAllWithTag("Car")) {
        if (auto* c = car->get<CarController>()) c->Pause();
        if (auto* ai = car->get<CarAI>()) ai->Pause();
    }
    for (GameObject* cam : scene.findAllWithTag("CarCamera"))
        if (auto* f = cam->get<Cam_Follow>()) f->Pause();
    for (GameObject* fx : scene.findAllWithTag("ParticleSystem"))
        if (auto* p = fx->get<ParticleSystem>()) {
            if (p->isPlaying())
                p->pause();
            else
                p->play();
        }
    if (GameObject* line = scene.find("StartLine_lapCounter"))
        if (auto* l = line->get<LapCounter>()) l->Pause();
}

void PauseManager::release() {
    // PauseGame is a toggle, so calling it on a running race would freeze it; with this test a
    // repeated release does nothing.
    if (paused_) PauseGame();
}

void PauseManager::Resume() {
    release();
    Scene& scene = gameObject().scene();
    if (Menu_Manager* menu = pages()) menu->GoToOtherPageWithHisNumber(coveredPage_);
    // The focus stayed on the hidden pause page; the race needs none.
    if (GameObject* es = scene.find("EventSystem"))
        if (auto* events = es->get<EventSystem>()) events->setSelectedGameObject(nullptr);
}

void PauseManager::Restart() {
    release();
    Engine::current().scenes().load(gameObject().scene().name());
}

void PauseManager::BackToMenu() {
    release();
    Engine::current().scenes().load(MenuScene);
}
