#include "race/PauseManager.hpp"
#include "ai/CarAI.hpp"
#include "camera/Cam_Follow.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/Scene.hpp"
#include "race/Countdown.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

void PauseManager::PauseGame() {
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
