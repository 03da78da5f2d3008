/*
 * Ties colliders to the physics world and computes their bounds. onCreate records the shape type
 * and joins the world, and onDestroy or the destructor leaves it if impl_->world is set. World
 * bounds start from each shape's local box, which the object's transform then turns into an
 * axis-aligned one.
 */
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/bullet/ColliderImpl.hpp"
#include "platform/physics/bullet/PhysicsWorld.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

bool Bounds::contains(const Vec3& p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Vec3 Bounds::closestPoint(const Vec3& p) const { return glm::clamp(p, min(), max()); }

Collider::Collider() : impl_(std::make_unique<ColliderImpl>(*this)) {}

Collider::~Collider() {
    if (impl_->world) impl_->world->remove(*this, false);
}

void Collider::onCreate() {
    using Type = ColliderImpl::Type;
    // The casts work here but would fail in Collider's constructor, where the derived part does
    // not exist yet.
    if (dynamic_cast<SphereCollider*>(this)) impl_->type = Type::Sphere;
    else if (dynamic_cast<CapsuleCollider*>(this)) impl_->type = Type::Capsule;
    else if (dynamic_cast<MeshCollider*>(this)) impl_->type = Type::Mesh;
    else impl_->type = Type::Box;
    if (Engine::exists()) Engine::current().system<PhysicsWorld>().add(*this);
}

void Collider::onDestroy() {
    if (impl_->world) impl_->world->remove(*this);
}

Bounds Collider::bounds() const {
    const Bounds local = localBounds();
    const Mat4 m = transform().localToWorld();
    glm::mat3 a(m);
    // Absolute values make each world extent the sum of all axes' contributions: a unit box turned
    // 45° about Y gets 0.354 + 0.354 = 0.707 along X.
    for (int i = 0; i < 3; ++i) a[i] = glm::abs(a[i]);
    return {Vec3(m * Vec4(local.center, 1)), a * local.extents};
}

Rigidbody* Collider::attachedRigidbody() const {
    if (impl_->world && impl_->resolved) return impl_->body;
    return gameObject().getInParent<Rigidbody>();
}

Vec3 CapsuleCollider::localHalfExtents() const {
    Vec3 e{radius};
    // Height includes the caps: height 2 and radius 0.5 reach 1 along the axis, and a height below
    // twice the radius leaves a sphere.
    e[std::clamp(direction, 0, 2)] = std::max(height * 0.5f, radius);
    return e;
}

// Walks every vertex on each call, so the cost grows with the mesh.
Bounds MeshCollider::localBounds() const {
    if (vertices.empty()) return {center, Vec3{0}};
    Vec3 lo = vertices.front(), hi = vertices.front();
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return {center + (lo + hi) * 0.5f, (hi - lo) * 0.5f};
}
