#pragma once
#include "data/TrackData.hpp"

class Scene;
class WaypointCircuit;

/// The static world of a track: ground, road pieces tagged by surface, walls tagged
/// "Wall", the painted start line with its gantry, props and the light.
class TrackGeometry {
public:
    /// Samples of the smoothed centre line between two waypoints.
    static constexpr int kSamplesPerSegment = 4;
    static constexpr const char* kWallTag = "Wall";
    static constexpr const char* kGroundTag = "Grass";
    /// The road pieces' physics layer: the bots' sensors, which listen for walls only, pass
    /// through it.
    static constexpr int kRoadLayer = 10;

    /// `route` places the start line; it must already hold its cache.
    static void build(Scene& scene, const TrackData& track, WaypointCircuit& route);
};
