/*
 * Answers ray and box queries against the current physics world and forwards gravity and layer
 * settings to it. A query first brings the world up to date. A raycast then tests placed meshes,
 * the other static colliders and finally the bodies, with one NearestSolid carrying the closest
 * hit through all three stages, so a hit found early shortens the ray for what follows. Box
 * queries instead refresh the broadphase and collect colliders from Bullet's contact callbacks.
 * Layer masks are checked per collider as well as per object, because one body can hold colliders
 * on several layers.
 */
#include "platform/physics/Physics.hpp"
#include <algorithm>
#include "platform/physics/Collider.hpp"
#include "platform/physics/bullet/BulletMath.hpp"
#include "platform/physics/bullet/ColliderImpl.hpp"
#include "platform/physics/bullet/PhysicsWorld.hpp"
#include "platform/physics/bullet/RayTargets.hpp"
#include "platform/physics/query/RayShapes.hpp"
#include "platform/scene/Engine.hpp"

namespace {
/// Rays longer than this are cut: Bullet's hit fraction would lose all precision.
constexpr float kLongestRay = 1e5f;

/// The world to query, brought up to date; none before the first collider exists.
PhysicsWorld* queryWorld() {
    PhysicsWorld* w = PhysicsWorld::current();
    if (w) w->syncIfPending();
    return w;
}

// The unsigned cast keeps the shift well defined for negative masks such as ~0. With the default
// ray mask ~(1 << 2), a collider on layer 2 reads bit 2 as 0 and is skipped, while layer 3 reads
// 1.
bool onLayer(const Collider& c, int layerMask) { return (std::uint32_t(layerMask) >> c.impl()->layer) & 1u; }

/// Whether a point lies inside a convex shape: rays that start inside a collider do not hit it.
bool contains(const btCollisionShape& shape, const btTransform& pose, const btVector3& worldPoint) {
    // Taking the point into the shape's own frame lets the cases compare it directly with half
    // extents and radii, whatever the pose.
    const btVector3 p = pose.invXform(worldPoint);
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        return std::abs(p.x()) <= h.x() && std::abs(p.y()) <= h.y() && std::abs(p.z()) <= h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
        return p.length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        auto& c = static_cast<const btCapsuleShape&>(shape);
        btVector3 axis(0, 0, 0);
        axis[c.getUpAxis()] = 1;
        // Clamping the projection to the straight part finds the nearest point of the capsule's
        // core segment. With radius 0.5 and half height 1, a point 1.4 up the axis clamps to 1,
        // leaving 0.4; 0.16 <= 0.25, so it is inside the cap.
        const btScalar along = std::clamp(p.dot(axis), -c.getHalfHeight(), c.getHalfHeight());
        return (p - axis * along).length2() <= c.getRadius() * c.getRadius();
    }
    // Other shapes, triangle meshes among them, never count as containing the start, so the ray is
    // still tested against them.
    default: return false;
    }
}

/// Nearest hit on a solid collider of the mask, gathered from the world's ray targets: a
/// body's filter group joins its colliders' layers, so each of its children is checked again;
/// static meshes are answered from their own ray tree.
struct NearestSolid : btCollisionWorld::RayResultCallback {
    // rayLength must be the distance from start to end: it makes dir a unit vector, which lets hit
    // distances and Bullet's hit fractions be converted by length alone.
    NearestSolid(const btVector3& start, const btVector3& end, float rayLength, int layerMask)
        : from(start), dir((end - start) / rayLength), length(rayLength), mask(layerMask) {}

    // Distance still worth searching. Bullet starts the fraction at 1, so this is the full length
    // until something is hit; a hit at 10 on a ray of 50 stores 0.2 and brings it down to 10.
    float limit() const { return m_closestHitFraction * length; }

    void castOnStatic(Collider& c) {
        if (!onLayer(c, mask)) return;
        const btCollisionObject& o = *c.impl()->object;
        if (c.impl()->rayTree) {
            castOnMesh(o, c);
            return;
        }
        if (contains(*o.getCollisionShape(), o.getWorldTransform(), from)) return;
        if (castOnPrimitive(o, *o.getCollisionShape(), o.getWorldTransform())) return;
        // The end point stays at full length even after a closer hit, because Bullet's fractions
        // must refer to the same length as m_closestHitFraction.
        const btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), from + dir * length);
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(&o), o.getCollisionShape(),
                                        o.getWorldTransform(), *this);
    }

    /// Boxes, spheres and capsules are answered exactly here; false for any other shape.
    bool castOnPrimitive(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose) {
        // The exact tests run in the shape's frame. The pose has no scale, so the distance t found
        // there is also the world distance.
        const btTransform back = pose.inverse();
        const Vec3 lo = toVec(back * from), ld = toVec(back.getBasis() * dir);
        float t = 0;
        Vec3 n{0};
        bool hit = false;
        switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayShapes::box(lo, ld, toVec(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()), limit(), t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RayShapes::sphere(lo, ld, static_cast<const btSphereShape&>(shape).getRadius(), limit(), t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto& k = static_cast<const btCapsuleShape&>(shape);
            hit = RayShapes::capsule(lo, ld, k.getUpAxis(), k.getRadius(), k.getHalfHeight(), limit(), t, n);
            break;
        }
        default: return false;
        }
        // True means the shape type was handled, not that it was hit. A miss is final too, and the
        // caller must not repeat the test through Bullet.
        if (!hit) return true;
        Collider* c = colliderOf(o, child);
        if (!c || !onLayer(*c, mask)) return true;
        m_closestHitFraction = t / length;
        m_collisionObject = &o;
        collider = c;
        // The normal comes back in the shape's frame; for a body's child, pose already includes
        // the child's own rotation.
        normal = pose.getBasis() * toBt(n);
        return true;
    }

    /// Each child on the mask that the ray does not start inside.
    void castOnBody(const btCollisionObject& o) {
        if (!o.getCollisionShape()->isCompound()) return;
        auto& compound = static_cast<const btCompoundShape&>(*o.getCollisionShape());
        const btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), from + dir * length);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const btCollisionShape* shape = compound.getChildShape(i);
            auto* impl = static_cast<const ColliderImpl*>(shape->getUserPointer());
            // The body was let through on its joined layers, so a child on layer 5 may arrive here
            // for a mask that only matches its sibling on layer 3. This check drops it.
            if (!impl || !((std::uint32_t(mask) >> impl->layer) & 1u)) continue;
            const btTransform pose = o.getWorldTransform() * compound.getChildTransform(i);
            if (contains(*shape, pose, from)) continue;
            // Must be set before either cast below, since both find the hit collider through this
            // index.
            child = i;
            if (castOnPrimitive(o, *shape, pose)) continue;
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(&o), shape, pose, *this);
        }
        child = -1;
    }

    void castOnMesh(const btCollisionObject& o, Collider& c) {
        const btTransform& x = o.getWorldTransform();
        float t;
        Vec3 n;
        // The mesh vertices already contain the collider's scale, so only the object's position
        // and rotation are undone and t stays in world units.
        if (!c.impl()->rayTree->raycast(toLocal(x, from - x.getOrigin()), toLocal(x, dir), limit(), t, n)) return;
        meshHit(c, t, n);
    }

    /// The meshes in place, all in one: the ray in their frame is the ray as a single mesh
    /// in place is given it.
    void castOnGrid(const RayTargets& targets, const TriangleGrid::Columns& columns) {
        // No layer check follows a grid hit, so the mask has to go into the grid's raycast; k then
        // tells which mesh was met.
        const btTransform& x = btTransform::getIdentity();
        float t;
        Vec3 n;
        std::uint32_t k;
        if (targets.grid().raycast(columns, toLocal(x, from - x.getOrigin()), toLocal(x, dir), limit(), std::uint32_t(mask), t, n, k))
            meshHit(targets.gridMesh(k), t, n);
    }

    static Vec3 toLocal(const btTransform& x, const btVector3& v) { return toVec(x.getBasis().transpose() * v); }

    // Stores the hit without comparing distances: both callers pass limit() to their raycast as
    // the farthest distance wanted.
    void meshHit(Collider& c, float t, const Vec3& n) {
        const btCollisionObject& o = *c.impl()->object;
        m_closestHitFraction = t / length;
        m_collisionObject = &o;
        collider = &c;
        normal = o.getWorldTransform().getBasis() * toBt(n);
    }

    // Called by Bullet for shapes without an exact test here. Returning the unchanged fraction for
    // a rejected collider keeps the search range as it was, so something behind it can still be
    // found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = colliderOf(*r.m_collisionObject, child);
        if (!c || !onLayer(*c, mask)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    btVector3 from, dir;
    float length;
    int mask;
    int child = -1; ///< compound child being cast
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

/// Every collider (triggers included) of the mask that the query shape overlaps.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject& shape, int layerMask) : query(shape), mask(layerMask) {}
    // Replaces Bullet's two-way filter with a coarse test of the object's group. A body passes if
    // its group shares a layer with the mask; addSingleResult then checks the actual collider.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return (proxy->m_collisionFilterGroup & mask) != 0; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: Bullet can report points that are near but not touching.
        // Zero counts as overlapping.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the pair in either order, so the query object is recognised by address
        // and the collider is taken from the other side.
        const bool queryFirst = w0->getCollisionObject() == &query;
        Collider* c = queryFirst ? colliderOf(*w1->getCollisionObject(), index1) : colliderOf(*w0->getCollisionObject(), index0);
        // One pair can yield several contact points, so the list is searched to report each
        // collider once.
        if (c && onLayer(*c, mask) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject& query;
    int mask;
    std::vector<Collider*> found;
};
} // namespace

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit* hit) {
    PhysicsWorld* w = queryWorld();
    const Vec3 dir = Math::normalized(direction);
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. An infinite distance passes and is then cut to kLongestRay.
    if (!w || dir == Vec3{0} || !(maxDistance > 0)) return false;
    const float length = std::min(maxDistance, kLongestRay);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    NearestSolid nearest(from, to, length, layerMask);
    const RayTargets& targets = w->rayTargets();
    // When the grid gives columns for this ray, one grid cast covers the placed meshes; otherwise
    // they are visited one by one through their tree.
    if (const std::optional<TriangleGrid::Columns> columns = targets.grid().columnsOf(origin, dir, length))
        nearest.castOnGrid(targets, *columns);
    else
        targets.placedMeshes().raycast(origin, dir, length, [&](std::uint32_t k, float) {
            nearest.castOnStatic(targets.placedMesh(k));
            return nearest.limit();
        });
    // Starts from what the mesh stage left of the ray. Each callback returns the new limit, so the
    // tree can pass over targets beyond the nearest hit so far.
    targets.statics().raycast(origin, dir, nearest.limit(), [&](std::uint32_t k, float) {
        nearest.castOnStatic(targets.staticCollider(k));
        return nearest.limit();
    });
    // Rays that ignore the bodies' layers (the cars' own probes) skip their tree.
    if (targets.anyBodyGroup() & std::uint32_t(layerMask))
        targets.bodies().raycast(origin, dir, nearest.limit(), [&](std::uint32_t k, float) {
            if (targets.bodyGroup(k) & std::uint32_t(layerMask)) nearest.castOnBody(targets.bodyObject(k));
            return nearest.limit();
        });
    // On a miss the caller's hit record is left untouched.
    if (!nearest.collider) return false;
    if (hit) {
        hit->distance = nearest.m_closestHitFraction * length;
        hit->point = origin + dir * hit->distance;
        hit->normal = Math::normalized(toVec(nearest.normal));
        hit->collider = nearest.collider;
        hit->gameObject = &nearest.collider->gameObject();
        hit->rigidbody = nearest.collider->attachedRigidbody();
    }
    return true;
}

std::vector<Collider*> Physics::overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation, int layerMask) {
    PhysicsWorld* w = queryWorld();
    if (!w) return {};
    // Must come before contactTest, which picks its candidates by their bounds in the broadphase.
    w->refreshBroadphase();
    // Negative half extents give the same box as positive ones. The query object keeps only a raw
    // pointer to this shape, so box has to live until contactTest is done.
    std::unique_ptr<btBoxShape> box = makeBoxShape(glm::abs(halfExtents));
    btCollisionObject query;
    query.setCollisionShape(box.get());
    query.setWorldTransform(toBt(center, glm::normalize(orientation)));
    Overlaps overlaps(query, layerMask);
    w->bullet().contactTest(&query, overlaps);
    // found is a member, not a local variable, so without the move the vector would be copied.
    return std::move(overlaps.found);
}

// Before an engine exists this reports 9.81 downwards, while setGravity has no effect then.
Vec3 Physics::gravity() {
    return Engine::exists() ? Engine::current().system<PhysicsWorld>().gravity() : Vec3{0, -9.81f, 0};
}

void Physics::setGravity(const Vec3& g) {
    if (Engine::exists()) Engine::current().system<PhysicsWorld>().setGravity(g);
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (Engine::exists()) Engine::current().system<PhysicsWorld>().ignoreLayerCollision(a, b, ignore);
}

// Without an engine no pair counts as ignored.
bool Physics::getIgnoreLayerCollision(int a, int b) {
    return Engine::exists() && !Engine::current().system<PhysicsWorld>().layersCollide(a, b);
}
