#pragma once

class Scene;
class WaypointCircuit;

/// Where cars are put back on the track: "Checkpoint" objects named 0, 1, 2 … evenly along
/// the route, facing the driving direction, under the respawn slot manager "RespawnOrderList".
class TrackCheckpoints {
public:
    /// Route distance between two checkpoints, roughly (the loop is split evenly).
    static constexpr float kSpacing = 2;
    /// No checkpoint this close to the start line: a car put down inside the line's volume
    /// would never enter it and miss its lap.
    static constexpr float kClearOfLine = 0.75f;

    static void build(Scene& scene, WaypointCircuit& route, float startLineDistance);
};
