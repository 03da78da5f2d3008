#pragma once
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class LapCounter;

/// Every car's place over the race, for the position chart: beside the lap counter on
/// "StartLine_lapCounter", it notes each car's place when the race time starts, whenever
/// the car has driven another fraction of a lap, and at its finish.
class PlaceRecorder : public Component {
public:
    /// One note: laps driven since the start (0 … laps) and the place then (1 = leading).
    struct Sample {
        float lap = 0;
        int place = 0;
    };
    /// Found on the same object when empty.
    Ref<LapCounter> lapCounter;
    /// Notes per lap between the start and the finish.
    int samplesPerLap = 4;
    /// Per car slot (playerNumber - 1), in the order they were noted.
    std::vector<std::vector<Sample>> places;
    /// Body colour of each car, for its line (the colour of the car's "Body" mesh).
    std::vector<Vec4> colors;
    /// Whether each car is driven by a player rather than a bot.
    std::vector<bool> human;

    void onStart() override;
    void onLateFrame() override;

    /// Laps of the race, as the lap counter counts them.
    int laps() const;

private:
    std::vector<float> startDistance_;
    std::vector<int> nextSample_;
    std::vector<bool> finished_;
    bool started_ = false;

    void begin();
};
