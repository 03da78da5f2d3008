#pragma once
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/physics/Collision.hpp"

/// Scene queries against the current physics world.
class Physics {
public:
    static constexpr int kIgnoreRaysLayer = 2;
    static constexpr int kAllLayers = ~0;
    /// Every layer but "IgnoreRays".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaysLayer);

    /// Nearest hit along the ray within maxDistance. Triggers are not hit, nor colliders the
    /// ray starts inside. Queries see the world as of the last step, plus colliders added since.
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask = kDefaultRaycastLayers,
                        RaycastHit* hit = nullptr);
    static bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                        int layerMask = kDefaultRaycastLayers) {
        return raycast(origin, direction, maxDistance, layerMask, hit);
    }
    /// Colliders (triggers included) overlapping an oriented box.
    static std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation = Math::Identity,
                                             int layerMask = kAllLayers);
    static Vec3 gravity();
    static void setGravity(const Vec3& g);
    /// Colliders on layers a and b stop (or start again) meeting each other.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
};
