#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;

/// Gives every car of a party level its own lane beside the route: after the route
/// trackers have placed the look-ahead targets "P<n>_Target" on the route each frame, each
/// target moves `lanes[n - 1]` units to the right of the route's direction (negative:
/// left), so the bots (and the autopilot) steer along their lane. On a crumbling floor a
/// car then meets fresh tiles instead of the holes the car ahead left.
class RouteLanes : public Component {
public:
    /// Sideways offset per player number - 1, units.
    std::vector<float> lanes;

    void onStart() override;
    void onLateFrame() override;

private:
    std::vector<Ref<GameObject>> targets_;
};
