/*
 * Turns a ring of waypoints into a smooth closed curve addressed by distance. Creation caches
 * positions and running chord lengths; a query wraps its distance, finds the chord holding it and
 * blends the four surrounding points. Moved waypoints need the cache rebuilt, and Length too,
 * since it is filled once.
 */
#include "ai/WaypointCircuit.hpp"
#include <algorithm>
#include <cmath>
#include "platform/scene/GameObject.hpp"

void WaypointCircuit::onCreate() {
    if (waypointCount() >= 2) CachePositionsAndDistances();
}

void WaypointCircuit::CachePositionsAndDistances() {
    const int n = waypointCount();
    points.assign(n + 1, Vec3{0});
    distances.assign(n + 1, 0.0f);
    if (n == 0) return;
    float sum = 0;
    // With 4 waypoints, entry 4 repeats waypoint 0 and holds the full loop length.
    for (int k = 0; k <= n; ++k) {
        GameObject* a = waypointList.items[k % n].get();
        GameObject* b = waypointList.items[(k + 1) % n].get();
        if (!a || !b) continue;
        Vec3 pa = a->transform.position();
        points[k] = pa;
        distances[k] = sum;
        sum += Math::distance(pa, b->transform.position());
    }
}

Vec3 WaypointCircuit::GetRoutePosition(float dist) {
    const int n = waypointCount();
    if (n == 0 || distances.empty()) return Vec3{0};
    if (Length == 0) Length = distances.back();
    // Floor also wraps negatives: -3 on a length of 50 becomes 47.
    if (Length > 0) dist -= std::floor(dist / Length) * Length;

    // The first point at or past `dist` (the last one at most); distances only grow.
    const int last = static_cast<int>(distances.size()) - 1;
    const int point = static_cast<int>(std::lower_bound(distances.begin(), distances.begin() + last, dist) - distances.begin());

    // Distance 0 finds point 0, so the chord starts at n - 1 and the fraction comes out as 1,
    // giving waypoint 0.
    p1n = (point - 1 + n) % n;
    p2n = point;
    i = Math::inverseLerp(distances[p1n], distances[point], dist);
    p0n = (point - 2 + n) % n;
    p3n = (point + 1) % n;
    // On the closing chord point equals n, which the fraction needs for its end distance, but the
    // control point is waypoint 0.
    p2n = point % n;

    P0 = points[p0n];
    P1 = points[p1n];
    P2 = points[p2n];
    P3 = points[p3n];
    return CatmullRom(P0, P1, P2, P3, i);
}

Vec3 WaypointCircuit::CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float i) {
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * i + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (i * i) +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * (i * i * i));
}

WaypointCircuit::RoutePoint WaypointCircuit::GetRoutePoint(float dist) {
    Vec3 p = GetRoutePosition(dist);
    Vec3 q = GetRoutePosition(dist + 0.1f);
    return RoutePoint(p, Math::normalized(q - p));
}
