/*
 * Turns a collider's settings and transform scale into a Bullet shape and places it in the world
 * or within a body. capture() takes a snapshot of the settings, buildShape() makes the shape from
 * such a snapshot, and relativeTo() and worldPose() give its pose. Scale is baked into the shapes
 * because the Bullet poses carry only position and rotation. Each shape points back to its
 * ColliderImpl, which is how colliderOf() gets from a hit on a body's compound to the collider.
 */
#include "platform/physics/bullet/ColliderImpl.hpp"
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"

namespace {
// Smallest half extent or radius, so that a zero size or scale does not give a degenerate shape.
constexpr float kMinExtent = 1e-4f;
constexpr btScalar kDefaultMargin = 0.04f;
} // namespace

ObjectPose ObjectPose::of(const Transform& t) {
    ObjectPose o{t.localPosition, t.localRotation, t.localScale};
    for (const Transform* a = t.parent(); a; a = a->parent()) {
        // Scale, then rotate, then translate, one ancestor at a time. A local (1, 0, 0) under an
        // unrotated parent at (5, 0, 0) with scale 2 ends at (7, 0, 0).
        o.position = a->localPosition + a->localRotation * (a->localScale * o.position);
        o.rotation = a->localRotation * o.rotation;
        o.scale = a->localScale * o.scale;
    }
    return o;
}

Vec3 ObjectPose::scaleOf(const Transform& t) {
    Vec3 scale = t.localScale;
    for (const Transform* a = t.parent(); a; a = a->parent()) scale = a->localScale * scale;
    return scale;
}

ColliderImpl::~ColliderImpl() = default;

ColliderState ColliderImpl::capture(const Vec3& scale) const {
    const Collider& c = owner;
    ColliderState s;
    s.type = static_cast<int>(type);
    s.center = c.center;
    s.scale = scale;
    s.trigger = c.isTrigger;
    // Keeps the layer within the 32 bits of a mask; 33 becomes 1.
    s.layer = c.gameObject().layer & 31;
    s.friction = c.friction;
    s.bounciness = c.bounciness;
    switch (type) {
    case Type::Box: s.dims = Vec4(static_cast<const BoxCollider&>(c).size, 0); break;
    case Type::Sphere: s.dims.x = static_cast<const SphereCollider&>(c).radius; break;
    case Type::Capsule: {
        auto& k = static_cast<const CapsuleCollider&>(c);
        s.dims = {k.radius, k.height, static_cast<float>(k.direction), 0};
        break;
    }
    case Type::Mesh: {
        auto& m = static_cast<const MeshCollider&>(c);
        // Meshes are recorded by counts and vertex address, not by content, so a snapshot costs
        // the same whatever the mesh size.
        s.vertexCount = m.vertices.size();
        s.indexCount = m.indices.size();
        s.vertexData = m.vertices.data();
        break;
    }
    }
    return s;
}

void ColliderImpl::buildShape(const ColliderState& s) {
    shapeState = s;
    shapeBuilt = true;
    // The shape goes before the mesh it points into, and both before the vertex and index arrays
    // are refilled below.
    shape.reset();
    mesh.reset();
    rayTree.reset();
    const Vec3 a = glm::abs(s.scale);
    switch (type) {
    case Type::Box: {
        shape = makeBoxShape(glm::abs(Vec3(s.dims)) * 0.5f * a);
        break;
    }
    case Type::Sphere:
        // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, 3)
        // becomes 1.5.
        shape = std::make_unique<btSphereShape>(std::max(std::abs(s.dims.x) * std::max({a.x, a.y, a.z}), kMinExtent));
        break;
    case Type::Capsule: {
        int axis = std::clamp(static_cast<int>(s.dims.z), 0, 2);
        // The two axes across the capsule decide its radius; for axis 1 they are z and x.
        float radial = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
        float r = std::max(std::abs(s.dims.x) * radial, kMinExtent);
        // The given height includes both caps; Bullet wants the straight part only.
        float straight = std::max(std::abs(s.dims.y) * a[axis] - 2 * r, 0.0f);
        // Height 2 with radius 0.5 leaves a straight part of 1. A height below the diameter leaves
        // 0, which is a sphere.
        if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, straight);
        else if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, straight);
        else shape = std::make_unique<btCapsuleShapeZ>(r, straight);
        break;
    }
    case Type::Mesh: {
        auto& m = static_cast<const MeshCollider&>(owner);
        meshVertices.clear();
        meshIndices.clear();
        meshVertices.reserve(m.vertices.size() * 3);
        for (const Vec3& v : m.vertices)
            for (int k = 0; k < 3; ++k) meshVertices.push_back(v[k] * s.scale[k]);
        const std::size_t n = m.vertices.size();
        // Leftover indices that do not fill a triangle are ignored, so 7 indices give two
        // triangles. A triangle naming a vertex that does not exist is dropped whole.
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            if (m.indices[i] >= n || m.indices[i + 1] >= n || m.indices[i + 2] >= n) continue;
            for (int k = 0; k < 3; ++k) meshIndices.push_back(static_cast<int>(m.indices[i + k]));
        }
        // With no usable triangle, shape stays null although shapeBuilt is true, so a built
        // collider may have no shape.
        if (meshIndices.empty()) return;
        // Bullet keeps pointers to these arrays rather than copies; they must not be resized while
        // the shape is in use.
        mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(meshIndices.size() / 3), meshIndices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(n), meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
        rayTree = std::make_unique<TriangleRayTree>();
        rayTree->build(meshVertices, meshIndices);
        break;
    }
    }
    shape->setUserPointer(this);
}

btTransform ColliderImpl::relativeTo(const Rigidbody& b) const {
    // Walk the local transforms up to the body's object, so the result does not depend on
    // where the body is (no rounding noise from its world pose).
    const Transform* top = &b.transform();
    // Starts from the collider's centre and stops below the body's object, whose scale is applied
    // at the end. A child at (1, 0, 0) with centre (0, 1, 0) under a body of scale 2 gives (2, 2,
    // 0). The centre of mass is not subtracted here.
    Vec3 p = owner.center;
    Quat q = Math::Identity;
    for (const Transform* t = &owner.transform(); t && t != top; t = t->parent()) {
        p = t->localPosition + t->localRotation * (t->localScale * p);
        q = t->localRotation * q;
    }
    return toBt(top->lossyScale() * p, glm::normalize(q));
}

btTransform ColliderImpl::worldPose(const ObjectPose& pose) const {
    // Uses the captured scale and centre rather than the live ones, so state must be filled first.
    return toBt(pose.position + pose.rotation * (state.scale * state.center), glm::normalize(pose.rotation));
}

std::unique_ptr<btBoxShape> makeBoxShape(const Vec3& halfExtents) {
    Vec3 half = glm::max(halfExtents, Vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet takes the margin out of the box's inside, so it has to stay below the thinnest half
    // extent: a half extent of 0.02 gets a margin of 0.01.
    box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

Collider* colliderOf(const btCollisionObject& o, int childIndex) {
    auto* proxy = static_cast<const PhysicsProxy*>(o.getUserPointer());
    if (!proxy) return nullptr;
    // A body's solids and its triggers each form one compound object.
    if (proxy->collider) return proxy->collider;
    const btCollisionShape* shape = o.getCollisionShape();
    if (!shape->isCompound()) return nullptr;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    // An index of -1, meaning no particular child, ends here with null.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    auto* impl = static_cast<const ColliderImpl*>(compound->getChildShape(childIndex)->getUserPointer());
    return impl ? &impl->owner : nullptr;
}
