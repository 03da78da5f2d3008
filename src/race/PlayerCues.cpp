/*
 * Binds one player's cue area to their car, once. Each frame onFrame looks for a race manager that
 * has finished setting up; on the first frame it finds one it switches itself off, then either
 * hides the whole object or hands the car to the cues and fits the area to that player's camera.
 */
#include "race/PlayerCues.hpp"
#include <algorithm>
#include "ai/CarAI.hpp"
#include "camera/Cam_Follow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "race/Game_Manager.hpp"
#include "race/RespawnHint.hpp"
#include "race/WrongWayWarning.hpp"
#include "vehicle/CarController.hpp"

namespace {
const Game_Manager* raceManager(Scene& scene) {
    GameObject* obj = scene.find("Game_Manager");
    const Game_Manager* gm = obj ? obj->get<Game_Manager>() : nullptr;
    return gm && gm->b_initDone ? gm : nullptr;
}
} // namespace

// Slots count from 0, so player 1 is list_Cars[0]. A car whose CarAI is present but disabled still
// counts as human.
CarController* PlayerCues::humanCar(Scene& scene, int player) {
    const Game_Manager* gm = raceManager(scene);
    const int i = player - 1;
    if (!gm || i < 0 || i >= static_cast<int>(gm->list_Cars.size())) return nullptr;
    CarController* car = gm->list_Cars[i].get();
    const CarAI* ai = car ? car->gameObject().get<CarAI>() : nullptr;
    return car && !(ai && ai->enabled) ? car : nullptr;
}

void PlayerCues::onFrame() {
    const Game_Manager* gm = raceManager(gameObject().scene());
    if (!gm) return;
    enabled = false;
    CarController* car = humanCar(gameObject().scene(), player);
    if (!car) {
        gameObject().setActive(false);
        return;
    }
    if (wrongWay) wrongWay->car = car;
    if (respawnHint) respawnHint->car = car;

    // The player's camera has its viewport by now; the cues take the same part of the screen.
    const Ref<Cam_Follow>& cam = player == 1 ? gm->cam_P1 : gm->cam_P2;
    // The viewport rect is x, y, width, height in screen fractions, so (0, 0.5, 1, 0.5) gives
    // anchors (0, 0.5) to (1, 1).
    if (const Camera* view = cam ? cam->gameObject().get<Camera>() : nullptr) {
        const Vec4 r = view->rect;
        RectTransform& rt = RectTransform::of(gameObject());
        rt.anchorMin = {std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f)};
        rt.anchorMax = {std::clamp(r.x + r.z, 0.0f, 1.0f), std::clamp(r.y + r.w, 0.0f, 1.0f)};
        // Zero size and offset leave the area exactly on its anchors.
        rt.sizeDelta = {0, 0};
        rt.anchoredPosition = {0, 0};
    }
}
