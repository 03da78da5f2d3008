#pragma once
#include <functional>
#include "vehicle/CarFixture.hpp"

/// The car fixture with a clock for the cues about a player's car.
class CueFixture : public CarFixture {
protected:
    /// Frames run until `done` holds: the seconds that took, or -1 when it does not within `limit`.
    double secondsUntil(const std::function<bool()>& done, double limit) {
        double t = 0;
        for (; t < limit; t += 1.0 / 60) {
            if (done()) return t;
            frames(1);
        }
        return done() ? t : -1;
    }
};
