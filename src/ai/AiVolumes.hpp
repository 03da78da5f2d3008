#pragma once
#include "data/AiVolumeData.hpp"

class AssetNode;
class Scene;
class WaypointCircuit;

/// Reads the AI volumes of a track file and puts them into a race scene.
class AiVolumes {
public:
    /// Height of a trigger volume, from the road up.
    static constexpr float kTriggerHeight = 1.2f;

    /// The "ai" object of a track file; AssetError naming the file and the field when
    /// malformed.
    static AiVolumeData read(const AssetNode& ai);
    /// One "TriggerAI_<k>" volume (tagged "TriggerAI") per trigger, `span` wide across the
    /// road; and, when the track has sensors, the "AI_SensorKit" that fits them to the bots.
    static void build(Scene& scene, const AiVolumeData& data, WaypointCircuit& route, float span);
};
