/*
 * Answers whether triggers touch other colliders without running Bullet's contact algorithms. The
 * near callback takes out pairs with a trigger and leaves the rest to Bullet. Each object of such
 * a pair is flattened into leaves, its shapes with world poses and widened bounds, and the result
 * is reused until the next `beginStep`, which must therefore run before each round of pair tests.
 * Leaf pairs pass layer and bounds checks, then separating axes where the shapes allow it; what
 * stays open goes to a segment search or GJK. Touching pairs gather in one list.
 */
#include "platform/physics/bullet/TriggerDispatcher.hpp"
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <optional>
#include "platform/physics/bullet/ColliderImpl.hpp"
#include "platform/physics/bullet/OverlapShapes.hpp"
#include "platform/physics/bullet/PhysicsWorld.hpp"

namespace {
/// Only trigger objects are placed without contact response: read from the object itself, so
/// that a solid pair costs no look at its proxies.
bool isTrigger(const btCollisionObject& o) { return o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE; }

/// What separating axes decide on their own: touching at no gap, apart beyond `reach`; near a
/// corner in between they may see less than the distance, and the caller measures it.
std::optional<bool> settledByAxes(btScalar gap, btScalar reach) {
    // With a reach of 0.02, a gap of -0.1 touches, 0.05 is apart, and 0.01 is left open.
    if (gap <= 0) return true;
    if (gap > reach) return false;
    return std::nullopt;
}

// Boxes overlap only if their intervals do on all three axes; bounds that just meet count as
// overlapping.
bool boundsOverlap(const btVector3& alo, const btVector3& ahi, const btVector3& blo, const btVector3& bhi) {
    return alo.x() <= bhi.x() && blo.x() <= ahi.x() && alo.y() <= bhi.y() && blo.y() <= ahi.y() && alo.z() <= bhi.z() &&
           blo.z() <= ahi.z();
}
} // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config, const PhysicsWorld& world, float slack)
    : btCollisionDispatcher(config), world_(world), slack_(slack) {
    // The callback is static and gets the base class, so it casts back to this type. That holds
    // because it is installed only here.
    setNearCallback(nearCallback);
}

void TriggerDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!isTrigger(*a) && !isTrigger(*b)) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // Bullet's `needsCollision` refuses a pair when both objects are inactive, so such a pair adds
    // nothing to the list.
    if (dispatcher.needsCollision(a, b)) static_cast<TriggerDispatcher&>(dispatcher).testPair(*a, *b);
}

void TriggerDispatcher::beginStep() {
    touching_.clear();
    // A new stamp makes the ranges remembered in all objects stale at once, without visiting them.
    ++stamp_;
    ranges_.clear();
    leaves_.clear();
}

void TriggerDispatcher::testPair(btCollisionObject& a, btCollisionObject& b) {
    // The range is held by value because flattening `b` may make `ranges_` grow and move.
    const Range ra = leavesOf(a);
    if (!ra.count) return;
    const Range rb = leavesOf(b);
    for (std::size_t i = ra.first; i < ra.first + ra.count; ++i)
        for (std::size_t j = rb.first; j < rb.first + rb.count; ++j) {
            // References into `leaves_` are taken only once both objects are flattened; a later
            // push could move the leaves.
            const Leaf& la = leaves_[i];
            const Leaf& lb = leaves_[j];
            // The cheap checks come first. A pair is recorded for each two leaves that touch, so a
            // collider with several leaves can appear in the list more than once.
            if (la.collider != lb.collider && world_.layersCollide(la.layer, lb.layer) && leavesTouch(la, lb))
                touching_.push_back({la.collider, lb.collider});
        }
}

TriggerDispatcher::Range TriggerDispatcher::leavesOf(btCollisionObject& o) {
    // User index 3 holds the stamp of the last flattening and user index 2 the slot in `ranges_`.
    // An object with three leaves followed by one with a single leaf gives the ranges {0, 3} and
    // {3, 1}.
    if (o.getUserIndex3() == stamp_) return ranges_[static_cast<std::size_t>(o.getUserIndex2())];
    const std::size_t first = leaves_.size();
    auto add = [&](const btCollisionShape* shape, const btTransform& pose) {
        auto* impl = static_cast<ColliderImpl*>(shape->getUserPointer());
        if (!impl) return; // the stand-in of a body without solids
        Leaf leaf{shape, pose, &impl->owner, impl->layer, {}, {}};
        shape->getAabb(pose, leaf.lo, leaf.hi);
        // Both leaves of a pair grow by the slack, so the bounds check cannot reject shapes that
        // the exact tests would still accept at a distance of up to one slack.
        const btVector3 grow(slack_, slack_, slack_);
        leaf.lo -= grow;
        leaf.hi += grow;
        leaves_.push_back(leaf);
    };
    const btCollisionShape* shape = o.getCollisionShape();
    const btTransform& x = o.getWorldTransform();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) add(compound->getChildShape(i), x * compound->getChildTransform(i));
    } else {
        add(shape, x);
    }
    // The slot is stored even when no leaf was added, so an empty object is not walked again under
    // this stamp.
    o.setUserIndex2(static_cast<int>(ranges_.size()));
    o.setUserIndex3(stamp_);
    ranges_.push_back({first, leaves_.size() - first});
    return ranges_.back();
}

bool TriggerDispatcher::leavesTouch(const Leaf& a, const Leaf& b) const {
    if (!boundsOverlap(a.lo, a.hi, b.lo, b.hi)) return false;
    const bool convexA = a.shape->isConvex(), convexB = b.shape->isConvex();
    if (convexA && convexB) return convexTouch(*a.shape, a.pose, *b.shape, b.pose);
    // `meshTouch` expects the convex leaf first, hence the swapped arguments in the next case.
    if (convexA && b.shape->isConcave()) return meshTouch(a, b);
    if (convexB && a.shape->isConcave()) return meshTouch(b, a);
    return false; // two meshes never meet, as in Bullet
}

bool TriggerDispatcher::convexTouch(const btCollisionShape& a, const btTransform& pa, const btCollisionShape& b,
                                    const btTransform& pb) const {
    const int ta = a.getShapeType(), tb = b.getShapeType();
    if (ta == BOX_SHAPE_PROXYTYPE && tb == CAPSULE_SHAPE_PROXYTYPE) return capsuleTouchesBox(b, pb, a, pa);
    if (ta == CAPSULE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE) return capsuleTouchesBox(a, pa, b, pb);
    if (ta == BOX_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE) {
        // `boxesGap` works in the frame of box a, so b's pose is expressed in it. A gap above zero
        // but within the slack falls through to GJK.
        const btScalar gap = OverlapShapes::boxesGap(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(),
                                                     static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(),
                                                     pa.inverseTimes(pb), slack_);
        if (const std::optional<bool> touch = settledByAxes(gap, slack_)) return *touch;
    }
    auto& ca = static_cast<const btConvexShape&>(a);
    auto& cb = static_cast<const btConvexShape&>(b);
    // The distance of the cores, without margins: a sphere is its centre, a box its box shrunk
    // by the margin. No penetration depth is needed, so GJK alone answers.
    btGjkEpaSolver2::sResults r;
    // False means that GJK found the cores not apart, so there is no distance to read from `r`.
    if (!btGjkEpaSolver2::Distance(&ca, pa, &cb, pb, pb.getOrigin() - pa.getOrigin(), r)) return true;
    // Two spheres of radius 0.5 with centres 1.01 apart have a core distance of 1.01; less both
    // margins, 0.01 remains to compare with the slack.
    return r.distance - ca.getMargin() - cb.getMargin() <= slack_;
}

bool TriggerDispatcher::capsuleTouchesBox(const btCollisionShape& capsule, const btTransform& pc, const btCollisionShape& box,
                                          const btTransform& pb) const {
    auto& c = static_cast<const btCapsuleShape&>(capsule);
    const btVector3& extents = static_cast<const btBoxShape&>(box).getHalfExtentsWithMargin();
    // A capsule is its core segment thickened by the radius, so it touches when the segment comes
    // this near: radius 0.5 and slack 0.02 give 0.52.
    const btScalar reach = c.getRadius() + slack_;
    const btTransform inBox = pb.inverseTimes(pc);
    // The core segment as a box without thickness: its axes settle most cases outright.
    btVector3 core(0, 0, 0);
    // Bullet's half height leaves out the round caps, so it is exactly half the core segment.
    core[c.getUpAxis()] = c.getHalfHeight();
    if (const std::optional<bool> touch = settledByAxes(OverlapShapes::boxesGap(extents, core, inBox, reach), reach))
        return *touch;
    // The basis column is the capsule's axis seen from the box; scaled, it leads from the centre
    // to either end of the segment.
    const btVector3 half = inBox.getBasis().getColumn(c.getUpAxis()) * c.getHalfHeight();
    return OverlapShapes::segmentBoxDistance(extents, inBox.getOrigin() - half, inBox.getOrigin() + half) <= reach;
}

bool TriggerDispatcher::meshTouch(const Leaf& convex, const Leaf& mesh) const {
    struct Triangles : btTriangleCallback {
        const TriggerDispatcher& self;
        const btCollisionShape& shape;
        btTransform pose; ///< of the convex leaf in the mesh's frame
        bool found = false;
        Triangles(const TriggerDispatcher& s, const btCollisionShape& c, const btTransform& p) : self(s), shape(c), pose(p) {}
        void processTriangle(btVector3* v, int, int) override {
            // Bullet's triangle walk cannot be stopped from here, so after a hit the remaining
            // triangles are passed over. This also keeps a later miss from overwriting `found`.
            if (found) return;
            if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
                // `boxTriangleGap` wants the corners in the box's own frame.
                const btVector3 corners[3] = {pose.invXform(v[0]), pose.invXform(v[1]), pose.invXform(v[2])};
                const btScalar gap = OverlapShapes::boxTriangleGap(
                    static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), corners, self.slack_);
                if (const std::optional<bool> touch = settledByAxes(gap, self.slack_)) {
                    found = *touch;
                    return;
                }
            }
            btTriangleShape triangle(v[0], v[1], v[2]);
            // `convexTouch` subtracts margins, so Bullet's default margin would make the triangle
            // touch too early.
            triangle.setMargin(0);
            // The corners are already in the mesh's frame, as is `pose`, so the triangle needs no
            // transform.
            found = self.convexTouch(shape, pose, triangle, btTransform::getIdentity());
        }
    };
    // Moving the one convex shape into the mesh's frame spares transforming every triangle.
    Triangles triangles(*this, *convex.shape, mesh.pose.inverseTimes(convex.pose));
    btVector3 lo, hi;
    // The leaf's stored bounds are in world space, while the mesh is searched in its own frame, so
    // they are taken anew. Growing them keeps triangles that lie within the slack.
    convex.shape->getAabb(triangles.pose, lo, hi);
    const btVector3 grow(slack_, slack_, slack_);
    static_cast<const btConcaveShape*>(mesh.shape)->processAllTriangles(&triangles, lo - grow, hi + grow);
    return triangles.found;
}
