/*
 * Moves the ray into the object's frame and makes it relative to the box centre, so one box test
 * with half extents serves a turned object too.
 */
#include "camera/CameraOccluder.hpp"
#include "platform/physics/query/RayShapes.hpp"
#include "platform/scene/GameObject.hpp"

bool CameraOccluder::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance) const {
    const Transform& t = transform();
    const Vec3 from = t.inverseTransformPoint(origin) - center;
    const Vec3 dir = Math::normalized(t.inverseTransformDirection(direction));
    Vec3 normal;
    return RayShapes::box(from, dir, size * 0.5f, maxDistance, distance, normal);
}
