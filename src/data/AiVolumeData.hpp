#pragma once
#include <vector>
#include "platform/core/Math.hpp"

/// The AI volumes of one track as its data file describes them (the "ai" object).
struct AiVolumeData {
    /// A TriggersAI volume across the road at a route distance, with its per-slot tables
    /// (slot i = player number - 1).
    struct Trigger {
        float distance = 0;
        float depth = 0.4f; ///< along the road
        std::vector<bool> allowRandomValue;
        std::vector<float> targets; ///< sideways steering target offset, + right
        std::vector<int> successRate;
    };
    /// A raycontrol sensor fitted to every bot: a trigger box in the car's own frame.
    struct Sensor {
        int whatray = 1;
        Vec3 center{0};
        Vec3 size{0.1f};
    };
    std::vector<Trigger> triggers;
    std::vector<Sensor> sensors;
};
