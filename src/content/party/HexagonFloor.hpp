#pragma once
#include "platform/core/Math.hpp"

class Scene;

/// The hexagon-floor party level: three stacked round floors of hexagon tiles over a pool.
/// A tile a car touches sinks and is gone 0.6 s later, some tiles of the upper floors go
/// by themselves after 4 s, and the cars fall from floor to floor into the pool, which is
/// the finish volume: the last car up wins. Under each floor a "katindi" volume counts
/// the cars falling through and takes the floor above away once all ten are below it.
class HexagonFloor {
public:
    static constexpr const char* kName = "HexagonFloor";
    static constexpr int kFloors = 3;
    static constexpr float kFloorRadius = 6;  ///< units, centre to the outermost tiles
    static constexpr float kTileRadius = 0.5f; ///< centre to corner
    static constexpr float kFloorGap = 3.2f;   ///< between two floors
    static constexpr float kTopY = 6.4f;       ///< height of the top floor's tiles
    static constexpr float kPoolY = -3.0f;     ///< surface of the pool

    static void build(Scene& scene);
    /// Height of floor `k` (0 the top one).
    static float floorY(int k) { return kTopY - kFloorGap * static_cast<float>(k); }
};
