#pragma once
#include <vector>
#include "data/CarTuning.hpp"

/// The car table (assets/cars.json) as its file describes it: the race switches at the
/// top and, per grid slot, the tuning of every car offered there.
struct CarTable {
    bool b_mobile = false;
    float mobileMaxSpeedOffset = 0;
    float mobileWheelStearingOffsetReactivity = 0;
    bool b_Countdown = true;
    bool b_LapCounter = true;
    std::vector<std::vector<CarTuning>> slots;
};
