#pragma once
#include <optional>
#include <vector>
#include "platform/core/Math.hpp"

/// Where a road passes over itself: which samples of its smoothed centre line lie above
/// another stretch of the loop (a bridge deck there), and where two stretches would meet
/// with too little room between their levels.
class TrackCrossings {
public:
    /// Road to road: a car, the 1.2 high trigger volumes and the deck fit in between.
    static constexpr float kClearance = 1.5f;

    struct Conflict {
        Vec3 at;   ///< the upper of the two samples
        float gap; ///< height between the two levels there
    };

    /// `line`: the closed centre line; `halfFootprint`: half the width the road takes with
    /// its kerbs, shoulders and walls.
    TrackCrossings(const std::vector<Vec3>& line, float halfFootprint);

    /// Sample i lies above another stretch of the road.
    bool over(int i) const { return over_[static_cast<std::size_t>(i)]; }
    /// The first place where two stretches overlap seen from above with less than
    /// kClearance between them.
    const std::optional<Conflict>& conflict() const { return conflict_; }

private:
    std::vector<bool> over_;
    std::optional<Conflict> conflict_;
};
