#pragma once
#include <string>
#include <vector>
#include "ai/CarPathFollow.hpp"
#include "ai/WaypointCircuit.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "race/LapCounter.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

/// A scene with a route on "Track_Path" through the given waypoints, and helpers to put
/// a bare car (route tracker plus a car controller whose own hooks are off) on it.
class RouteFixture : public EngineFixture {
protected:
    RouteFixture() { Prefs::openInMemory(); }

    /// The square of side 10: (0,0,0) → (0,0,10) → (10,0,10) → (10,0,0).
    static std::vector<Vec3> square() { return {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}; }

    WaypointCircuit& route(const std::vector<Vec3>& points) {
        Scene::Batch batch(scene());
        GameObject& path = scene().create("Track_Path");
        auto* circuit = path.add<WaypointCircuit>();
        for (std::size_t k = 0; k < points.size(); ++k) {
            GameObject& w = scene().create("Waypoint_" + std::to_string(k), &path.transform);
            w.transform.localPosition = points[k];
            circuit->waypointList.items.emplace_back(&w);
        }
        return *circuit;
    }

    /// A car of player `n` at `position`; with `withTarget` the scene gets its P<n>_Target.
    CarPathFollow& car(const Vec3& position, int n = 1, bool withTarget = true) {
        if (withTarget) scene().create(CarPathFollow::targetName(n));
        GameObject& obj = scene().create("Car_" + std::to_string(n));
        obj.tag = "Car";
        obj.transform.localPosition = position;
        auto* cc = obj.add<CarController>();
        cc->enabled = false;
        cc->playerNumber = n;
        return *obj.add<CarPathFollow>();
    }
};
