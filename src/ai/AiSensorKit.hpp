#pragma once
#include <vector>
#include "ai/AiVolumeSpec.hpp"
#include "platform/Component.hpp"

class CarAI;

/// The sensor volumes a track gives its bots: each bot, once it knows it is one, has a
/// raycontrol trigger box fitted per entry, linked to its own driver.
class AiSensorKit : public Component {
public:
    static constexpr const char* kObjectName = "AI_SensorKit";

    std::vector<AiVolumeSpec::Sensor> sensors;

    void fit(CarAI& bot) const;
};
