#pragma once
#include <vector>
#include "ai/AiVolumeData.hpp"
#include "platform/Component.hpp"

class CarAI;

/// The sensor volumes a track gives its bots: each bot, once it knows it is one, has a
/// raycontrol trigger box fitted per entry, linked to its own driver.
class AiSensorKit : public Component {
public:
    static constexpr const char* kObjectName = "AI_SensorKit";

    std::vector<AiVolumeData::Sensor> sensors;

    void fit(CarAI& bot) const;
};
