#pragma once
#include <memory>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

class Rigidbody;
class PhysicsWorld;
struct ColliderImpl;

struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool contains(const Vec3& p) const;
    Vec3 closestPoint(const Vec3& p) const;
};

/// A shape on an object. Without a rigid body above it, it is static. Triggers report
/// enter/leave on both objects; leave also fires when it is disabled or destroyed inside.
/// Fields (size, center, isTrigger, layer...) may change at any time: the next step picks
/// them up. Scale of the object and its parents is applied to the shape.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0}; ///< local offset of the shape
    float friction = 0.6f;
    float bounciness = 0;

    /// World axis-aligned bounds.
    Bounds bounds() const;
    /// Closest point of the bounds to p (p itself when inside).
    Vec3 closestPointOnBounds(const Vec3& p) const { return bounds().closestPoint(p); }
    /// The rigid body this collider belongs to (on its object or a parent), if any.
    Rigidbody* attachedRigidbody() const;

    void onCreate() override;
    void onDestroy() override;

    ColliderImpl* impl() const { return impl_.get(); }
    /// Local-space half extents of the shape's box (for bounds).
    virtual Vec3 localHalfExtents() const = 0;
    /// Local-space box of the shape (centre and half extents).
    virtual Bounds localBounds() const { return {center, localHalfExtents()}; }

protected:
    friend class PhysicsWorld;
    std::unique_ptr<ColliderImpl> impl_;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1};
    Vec3 localHalfExtents() const override { return size * 0.5f; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Vec3 localHalfExtents() const override { return Vec3{radius}; }
};

/// direction: 0 = X, 1 = Y, 2 = Z axis.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    Vec3 localHalfExtents() const override;
};

/// Static triangle mesh (roads, terrain). Vertices in the object's local frame. The mesh is
/// read when the collider enters the world and again when its vertex or index count (or
/// storage) changes. Under a rigid body it still stays static: it follows its transform but
/// is not simulated.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<unsigned> indices; ///< three per triangle
    Vec3 localHalfExtents() const override { return localBounds().extents; }
    Bounds localBounds() const override;
};
