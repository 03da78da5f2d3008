#pragma once
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;

/// The closed route of a track (on "Track_Path"): waypoints in driving order, smoothed
/// into a Catmull-Rom loop and measured along the straight chords between them.
/// Position queries write the scratch fields below, so query from the main thread only.
class WaypointCircuit : public Component {
public:
    struct WaypointList {
        /// Waypoint objects in driving order; their transforms give the positions.
        std::vector<Ref<GameObject>> items;
    };

    struct RoutePoint {
        Vec3 position{0};
        Vec3 direction{0}; ///< unit length
        RoutePoint() = default;
        RoutePoint(const Vec3& at, const Vec3& heading) : position(at), direction(heading) {}
    };

    WaypointList waypointList;
    /// Waypoint positions, with waypoint 0 repeated at the end (N + 1 entries).
    std::vector<Vec3> points;
    /// Cumulative chord distance at each entry of `points`; the last is the loop length.
    std::vector<float> distances;
    /// Total route length (units); 0 until the first position query fills it.
    float Length = 0;
    /// Drivable width of the road along the route, edge to edge (units); 0 where the scene
    /// gives none, as on the party levels.
    float roadWidth = 0;

    // Scratch state of the last position query.
    int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
    float i = 0;
    Vec3 P0{0}, P1{0}, P2{0}, P3{0};

    /// Caches the waypoints when there are at least two.
    void onCreate() override;

    void CachePositionsAndDistances();
    /// Smoothed position at route distance `dist` (any value; it wraps).
    Vec3 GetRoutePosition(float dist);
    /// Uniform Catmull-Rom (tension 0.5): p1 at i = 0, p2 at i = 1.
    static Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float i);
    /// Position at `dist` and the unit direction toward the position 0.1 further on.
    RoutePoint GetRoutePoint(float dist);

    int waypointCount() const { return static_cast<int>(waypointList.items.size()); }
};
