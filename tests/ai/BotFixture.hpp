#pragma once
#include <string>
#include "ai/CarAI.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "vehicle/CarFixture.hpp"

/// A flat road with bots from the game's car table: each bot is started, settled on its
/// springs and held at the start (countdown flag) until the test releases it.
class BotFixture : public CarFixture {
protected:
    /// P<n>_Target with its child P<n>_Target_Part2, the bot's steering target.
    GameObject& steeringTarget(int n) {
        const std::string name = "P" + std::to_string(n) + "_Target_Part2";
        if (GameObject* t = scene().find(name)) return *t;
        GameObject& parent = scene().create("P" + std::to_string(n) + "_Target");
        return scene().create(name, &parent.transform);
    }

    CarAI& bot(int playerNumber = 2, const Vec3& at = {0, 0, 0}) {
        if (!scene().find("Road")) road();
        GameObject& target = steeringTarget(playerNumber);
        CarController& car = spawn(firstSpec(), at);
        car.playerNumber = playerNumber;
        car.b_InitInputWhenGameStart = false;
        car.b_CountdownActivate = true;
        target.transform.parent()->setPosition(car.transform().position() + Vec3{0, 0, 1.45f});
        CarAI& ai = *car.gameObject().get<CarAI>();
        ai.enabled = true;
        runSeconds(1);
        return ai;
    }

    static CarController& carOf(CarAI& ai) { return *ai.carController; }
    /// Freezes the bot's body where it stands: its forward speed reads 0 whatever it does.
    static void hold(CarAI& ai) { carOf(ai).rb->setKinematic(true); }
    static void release(CarAI& ai) { carOf(ai).b_CountdownActivate = false; }
};
