#pragma once
#include "ai/FinishedDriverSettings.hpp"

class CarAI;
class CarController;

/// Drives a bot past the line once its race is finished: the car eases off from racing
/// speed while it steers to the edge of the road on the side it crossed on, then crawls on
/// along that edge, clear of the line the cars still racing take.
class FinishedDriver {
public:
    FinishedDriverSettings settings;

    /// One physics step of a finished car. False (and nothing done) where the route gives
    /// no road width: there the car only coasts, as a party level's finish expects.
    bool step(CarAI& ai, CarController& car);
    /// Sideways offset of the steering target on a road this wide, units, + right.
    float edgeOffset(float roadWidth) const;
    /// +1 right, -1 left; 0 until the first step after the finish.
    int side() const { return side_; }
    /// Speed it holds now, units per second.
    float wantedSpeed() const { return wantedSpeed_; }

private:
    int side_ = 0;
    float wantedSpeed_ = 0;
};
