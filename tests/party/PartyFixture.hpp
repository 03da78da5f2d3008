#pragma once
#include <string>
#include <vector>
#include "ai/CarAI.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

/// An in-memory store and cars made of what the party volumes look at: a root tagged
/// "Car" with its CarController and CarAI, and colliders tagged "Car" below it.
class PartyFixture : public EngineFixture {
protected:
    PartyFixture() { Prefs::openInMemory(); }

    struct Car {
        CarController* controller;
        std::vector<Collider*> colliders; ///< the body first, then the capsules
    };

    /// Player numbers 1 and 2 are humans as `humans` says; the others bots.
    Car car(int playerNumber, bool bot) {
        GameObject& root = scene().create("Car_" + std::to_string(playerNumber));
        root.tag = "Car";
        Car out{root.add<CarController>(), {}};
        out.controller->playerNumber = playerNumber;
        root.add<CarAI>()->enabled = bot;
        for (const char* part : {"BodyCollider", "Capsule_Front", "Capsule_Rear"}) {
            GameObject& child = scene().create(part, &root.transform);
            child.tag = "Car";
            out.colliders.push_back(child.add<BoxCollider>());
        }
        return out;
    }

    GameObject& object(const std::string& name) { return scene().create(name); }
};
