#pragma once
#include "platform/core/Math.hpp"

class Scene;

/// The ball-zone party level: a long road over the sea, crossed by three streams of big
/// balls fired from launchers at its edge. A ball that hits a car bursts and sends the car
/// back to the road behind it ("BallZone" balls ask for a respawn); balls that miss roll
/// off the far edge into the sea. The finish arch stands at the end of the road.
class BallZone {
public:
    static constexpr const char* kName = "BallZone";
    static constexpr float kRoadWidth = 6;
    static constexpr float kRoadStart = -8;   ///< z of the road's near end
    static constexpr float kRoadEnd = 54;     ///< z of its far end
    static constexpr float kFinishZ = 48;
    static constexpr int kStreams = 3;
    static constexpr float kFirstStreamZ = 12; ///< streams lie this far apart too
    static constexpr int kLaunchersPerStream = 4;
    static constexpr float kSeaY = -6;

    /// The whole level.
    static void build(Scene& scene);
    /// The road, the ball launchers and the sea, without cars or finish.
    static void buildCourse(Scene& scene);
    /// z of stream `k`.
    static float streamZ(int k) { return kFirstStreamZ + 12.0f * static_cast<float>(k); }
};
