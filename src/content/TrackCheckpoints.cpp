/*
 * Walks the route in equal steps and creates a checkpoint at each one that is clear of the start
 * line. The list object and its respawnOrder exist even when the route is empty or has no length.
 */
#include "content/TrackCheckpoints.hpp"
#include <algorithm>
#include <cmath>
#include <string>
#include "ai/WaypointCircuit.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "vehicle/respawnOrder.hpp"

void TrackCheckpoints::build(Scene& scene, WaypointCircuit& route, float startLineDistance) {
    GameObject& list = scene.create("RespawnOrderList");
    list.add<respawnOrder>();
    if (route.distances.empty()) return;
    const float length = route.distances.back();
    if (length <= 0) return;
    // A length of 101 gives 51 steps of about 1.98, so the last step closes the loop evenly.
    const int count = std::max(4, static_cast<int>(std::lround(length / kSpacing)));
    const float step = length / static_cast<float>(count);
    int number = 0;
    for (int k = 0; k < count; ++k) {
        const float d = static_cast<float>(k) * step;
        // Distance to the line around the loop, either way.
        const float off = std::fabs(std::remainder(d - startLineDistance, length));
        if (off < kClearOfLine) continue;
        const WaypointCircuit::RoutePoint at = route.GetRoutePoint(d);
        // The number rises only for checkpoints that are created, so the names have no gap where
        // the line is.
        GameObject& checkpoint = scene.create(std::to_string(number++), &list.transform);
        checkpoint.tag = "Checkpoint";
        checkpoint.transform.setPositionAndRotation(at.position, Math::lookRotation(at.direction, Math::Up));
    }
}
