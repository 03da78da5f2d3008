#pragma once
#include <vector>
#include "data/AiVolumeData.hpp"
#include "platform/scene/Component.hpp"

class CarAI;

/// The sensor volumes a track gives its bots: each bot, once it knows it is one, has a
/// raycontrol trigger box fitted per entry, linked to its own driver.
class AiSensorKit : public Component {
public:
    static constexpr const char* kObjectName = "AI_SensorKit";
    /// The sensors' own physics layer. A sensor only listens for walls and obstacles, so
    /// this layer meets neither the cars' layer nor itself: in a big field the sensors would
    /// otherwise overlap every neighbour's colliders, all the time, for nothing.
    static constexpr int kSensorLayer = 9;

    std::vector<AiVolumeData::Sensor> sensors;

    void fit(CarAI& bot) const;
};
