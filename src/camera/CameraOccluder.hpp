#pragma once
#include <string>
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

/// A box of scenery the chase cameras look past but nothing else meets: no collider, so
/// the race goes as before, yet a camera that would see its car through it comes in closer.
/// Its object carries the tag kTag, by which the cameras find it.
class CameraOccluder : public Component {
public:
    static constexpr const char* kTag = "CameraOccluder";
    Vec3 size{1};   ///< edge lengths in the object's frame, units
    Vec3 center{0}; ///< middle of the box in the object's frame

    /// Distance along the ray (`direction` of unit length) to where it enters the box,
    /// when that is within `maxDistance`.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance) const;
};
