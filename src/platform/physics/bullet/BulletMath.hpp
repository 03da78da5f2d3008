#pragma once
// Platform-internal: conversions between the game's math types and Bullet's. Both use the
// same quaternion and cross-product formulas, so values pass through unchanged.
#include <btBulletDynamicsCommon.h>
#include "platform/core/Math.hpp"

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }
inline btTransform translation(const Vec3& p) { return btTransform(btQuaternion::getIdentity(), toBt(p)); }
