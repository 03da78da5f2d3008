#pragma once
#include <string>
#include "ai/WaypointCircuit.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;
class LapCounter;

/// Every car's progress tracker along the route: keeps one distance, moves the car's
/// look-ahead target "P<n>_Target" 1.45 ahead of it, and counts a lap each time the
/// distance passes the route length.
class CarPathFollow : public Component {
public:
    static constexpr float kTargetAhead = 1.45f;

    Ref<GameObject> tmpObj;
    /// Progress point minus car position, from the last update.
    Vec3 progressDelta{0};
    /// The look-ahead target P<n>_Target (its transform is moved).
    Ref<GameObject> target;
    /// Distance along the route since the last wrap.
    float progressDistance = 0;
    Ref<WaypointCircuit> Track;
    /// Route point at progressDistance.
    WaypointCircuit::RoutePoint progressPoint;
    /// Distance lap counter: 1 at the start, +1 at every wrap.
    int iLapCounter = 1;
    /// A route with at least one waypoint was found.
    bool pathExist = false;
    Ref<LapCounter> sLapCounter;
    Ref<CarPathFollow> carPathFollow;

    void onStart() override;
    void onFrame() override;

    /// For a car placed `distance` along the route behind the wrap, further than the grid's
    /// first rows: the count starts where it stands, a lap short (lap 0), and reaches lap 1 at
    /// the wrap as the cars just behind the line do. Counted from the line instead, its
    /// progress would chase a point across the loop and leap ahead. Takes effect at start.
    void startBehindTheLine(float distance) { behindLine_ = distance; }

    /// "P" + n + "_Target".
    static std::string targetName(int playerNumber);

private:
    void findTarget();
    float behindLine_ = 0;
};
