#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "camera/Cam_Follow.hpp"
#include "data/InventoryCar.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Countdown.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "race/PauseManager.hpp"
#include "race/RacePage.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

/// A race scene of bare objects: everything race control looks up by name, a page
/// manager with every race page, two chase cameras, split lines, player displays and texts, and
/// an inventory of bare cars (controller, route tracker, AI driver, a collider). The cars'
/// own hooks are off, so a test sets their route progress by hand.
class RaceFixture : public EngineFixture {
protected:
    RaceFixture() { Prefs::openInMemory(); }

    /// A new empty scene and preference store, for the next case of a table.
    void resetScene() {
        engine.replaceScene(std::make_unique<Scene>("Race"));
        Prefs::openInMemory();
    }

    static void setMode(const std::string& mode, int players) {
        Prefs::setString(PrefKeys::Which_GameMode, mode);
        Prefs::setInt(PrefKeys::HowManyPlayers, players);
    }

    /// Car template `k` of grid slot `slot`.
    static Template bareCar(int slot, int k) {
        const std::string name = "Car_" + std::to_string(slot) + "_" + std::to_string(k);
        return {name, [name](Scene& s) -> GameObject& {
                    GameObject& car = s.create(name);
                    car.tag = "Car";
                    car.add<BoxCollider>();
                    GameObject& camTarget = s.create("camTarget", &car.transform);
                    camTarget.transform.localPosition = {0, 0.5f, 0};
                    auto* cc = car.add<CarController>();
                    cc->enabled = false;
                    cc->camTarget = &camTarget;
                    car.add<CarPathFollow>()->enabled = false;
                    car.add<CarAI>();
                    return car;
                }};
    }

    /// Builds the scene as one batch, so creation hooks run once it is complete; `configure`
    /// runs last inside the batch to set scene values the way an editor would.
    void build(bool splitScreenVertical = true, const std::function<void()>& configure = {}) {
        inventory = std::make_shared<InventoryCar>();
        for (int slot = 0; slot < 4; ++slot) inventory->inventoryItem.push_back({{bareCar(slot, 0), bareCar(slot, 1)}});

        Scene::Batch batch(scene());
        GameObject& canvas = scene().create("Canvas_MainMenu");
        menu = canvas.add<Menu_Manager>();
        for (int p = 0; p < RacePage::Count; ++p) {
            GameObject& page = scene().create("Page_" + std::to_string(p), &canvas.transform);
            page.add<CanvasGroup>();
            page.setActive(false);
        }
        menu->collectPages();

        auto display = [&](const char* name) {
            GameObject& d = scene().create(name, &canvas.transform);
            RectTransform::of(d);
            return &d;
        };
        auto label = [&](const char* name) { return display(name)->add<Text>(); };

        GameObject& line = scene().create("StartLine_lapCounter");
        line.add<BoxCollider>()->isTrigger = true;
        lap = line.add<LapCounter>();
        lap->inventoryItemCar = inventory;
        lap->Txt_P1 = label("Txt_P1");
        lap->Txt_P2 = label("Txt_P2");
        lap->Txt_Timer = label("Txt_Timer");
        lap->Txt_P1_Lap = label("Txt_P1_Lap");
        lap->Txt_P2_Lap = label("Txt_P2_Lap");

        cam1 = camera("cam_P1", Vec4{0, 0, 1, 1});
        cam2 = camera("cam_P2", kCam2SceneRect);
        cam2->gameObject().setActive(false);

        GameObject& gmObj = scene().create("Game_Manager");
        countdown = gmObj.add<Countdown>();
        countdown->list_Txt = {"3", "2", "1", "GO!"};
        countdown->txt_Countdown = label("Txt_Countdown");
        gm = gmObj.add<Game_Manager>();
        gm->inventoryItemCar = inventory;
        gm->canvas_MainMenu = menu;
        gm->cam_P1 = cam1;
        gm->cam_P2 = cam2;
        gm->splitScreenVertical = splitScreenVertical;
        gm->obj_LineSplitScreen_Part_01 = lineA = display("LineSplit_01");
        gm->obj_LineSplitScreen_Part_02 = lineB = display("LineSplit_02");
        gm->Player1Position = display("P1Position");
        gm->Player1PositionPart2 = display("P1PositionPart2");
        gm->Player2Position = display("P2Position");
        gm->Player2PositionPart2 = display("P2PositionPart2");
        gm->Player1LapCounter = display("P1Lap");
        gm->Player2LapCounter = display("P2Lap");

        for (int n = 1; n <= 4; ++n) {
            GameObject& start = scene().create("Start_Position_0" + std::to_string(n));
            start.transform.localPosition = {2.0f * n, 0, -3.0f * n};
            start.transform.setEulerAngles({0, 90, 0});
        }
        scene().create("PauseManager").add<PauseManager>();
        if (configure) configure();
    }

    Cam_Follow* camera(const char* name, Vec4 rect) {
        GameObject& obj = scene().create(name);
        obj.tag = "CarCamera";
        obj.add<Camera>()->rect = rect;
        return obj.add<Cam_Follow>();
    }

    CarController* car(int playerNumber) const {
        return static_cast<int>(gm->list_Cars.size()) >= playerNumber ? gm->list_Cars[playerNumber - 1].get() : nullptr;
    }
    CarPathFollow* tracker(int playerNumber) const { return car(playerNumber)->gameObject().get<CarPathFollow>(); }
    bool isBot(int playerNumber) const { return car(playerNumber)->gameObject().get<CarAI>()->enabled; }
    Vec4 rectOf(Cam_Follow* cam) const { return cam->gameObject().get<Camera>()->rect; }

    /// Puts a car at a lap and a distance into it.
    void drive(int playerNumber, int lapCount, float distance) const {
        tracker(playerNumber)->iLapCounter = lapCount;
        tracker(playerNumber)->progressDistance = distance;
    }
    /// The car's collider enters the start/finish trigger.
    void cross(int playerNumber) const { lap->onTriggerEnter(*car(playerNumber)->gameObject().get<Collider>()); }

    static constexpr Vec4 kCam2SceneRect{-0.5f, 0, 1, 1};

    std::shared_ptr<InventoryCar> inventory;
    Game_Manager* gm = nullptr;
    Countdown* countdown = nullptr;
    LapCounter* lap = nullptr;
    Menu_Manager* menu = nullptr;
    Cam_Follow* cam1 = nullptr;
    Cam_Follow* cam2 = nullptr;
    GameObject* lineA = nullptr;
    GameObject* lineB = nullptr;
};
