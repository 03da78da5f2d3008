#pragma once
#include <optional>
#include <string>

/// One car's line on the race board, as the lap counter ranks it.
struct RaceStanding {
    int playerNumber = 0;
    std::string name;
    bool bot = false;
    bool finished = false;
    int position = 0;          ///< 1 = leading; 0 until first ranked
    int lapsCompleted = 0;
    std::optional<float> time; ///< race seconds at the finish
    std::optional<float> bestLap; ///< seconds of the car's fastest completed lap
};
