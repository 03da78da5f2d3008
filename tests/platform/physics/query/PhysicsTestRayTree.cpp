/*
 * Checks the ray queries behind physics against independent answers. The triangle tree is compared
 * with Bullet's mesh raycast, the box with a tree built from its own twelve triangles, and the
 * sphere and capsule with Bullet's convex cast. The box index has no outside reference, so its
 * test records which boxes a ray visits and compares that list with one worked out by hand. The
 * random tests use fixed generator seeds and end by requiring a minimum number of hits, so they
 * can't pass on misses alone.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <functional>
#include <random>
#include "platform/physics/query/RayIndex.hpp"
#include "platform/physics/query/RayShapes.hpp"
#include "platform/physics/query/TriangleRayTree.hpp"

namespace {
/// Bullet's own mesh ray test, the reference the tree must agree with.
struct NearestTriangle : btTriangleRaycastCallback {
    NearestTriangle(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    // Returning the fraction shortens the ray for the triangles still to come, so Bullet reports
    // only nearer ones from then on.
    btScalar reportHit(const btVector3&, btScalar fraction, int, int) override {
        nearest = std::min(nearest, fraction);
        return fraction;
    }
    // Fractions run from 0 to 1 along the ray, so 2 means nothing was hit and `nearest <= 1` is
    // the test for a hit.
    btScalar nearest = 2;
};
} // namespace

TEST(PhysicsRayTreeTest, AgreesWithBulletOnRandomRaysAndSoup) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-20, 20), small(-2, 2), unit(-1, 1);
    std::vector<float> vertices;
    std::vector<int> indices;
    // Triangle soup: every size and slant, overlapping, plus a shared-edge strip on the floor.
    for (int i = 0; i < 600; ++i) {
        Vec3 c{coord(rng), coord(rng) * 0.2f, coord(rng)};
        for (int k = 0; k < 3; ++k) {
            // Every third triangle is four times larger, with corners up to 8 units per axis from
            // its centre instead of 2.
            Vec3 v = c + Vec3{small(rng), small(rng), small(rng)} * (i % 3 == 0 ? 4.0f : 1.0f);
            vertices.insert(vertices.end(), {v.x, v.y, v.z});
            // The size is read before the push, so the indices count 0, 1, 2 and so on, and no two
            // soup triangles share a vertex.
            indices.push_back(static_cast<int>(indices.size()));
        }
    }
    for (int x = 0; x < 10; ++x) {
        int base = static_cast<int>(vertices.size() / 3);
        // Each quad brings its own four corners. Its two triangles share the diagonal by index,
        // while neighbouring quads meet only by equal positions.
        vertices.insert(vertices.end(), {float(x), -6, 0, float(x + 1), -6, 0, float(x), -6, 1, float(x + 1), -6, 1});
        indices.insert(indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    TriangleRayTree tree;
    tree.build(vertices, indices);
    // Bullet keeps pointers into both vectors rather than copying them, so they must stay alive
    // and unresized while `reference` is in use.
    btTriangleIndexVertexArray mesh(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                                    static_cast<int>(vertices.size() / 3), vertices.data(), 3 * sizeof(float));
    btBvhTriangleMeshShape reference(&mesh, true, true);

    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        Vec3 origin{coord(rng), coord(rng), coord(rng)};
        Vec3 dir = glm::normalize(Vec3{unit(rng), unit(rng), unit(rng)} + Vec3{0, i % 4 == 0 ? -3.0f : 0.0f, 0});
        if (i % 10 == 0) { // straight down onto the strip, often exactly through its shared edges
            // x steps through 0 to 10 by halves and z through 0, 0.5 and 1. For i = 10 the ray
            // falls at x = 5, z = 0.5, on the seam between two quads; for i = 30 at x = 4.5, z =
            // 0, on the strip's outer edge.
            origin = {0.5f * (i % 21), 3, (i % 3) * 0.5f};
            dir = {0, -1, 0};
        }
        const float length = 40;
        btVector3 from(origin.x, origin.y, origin.z);
        btVector3 to = from + btVector3(dir.x, dir.y, dir.z) * length;
        NearestTriangle expected(from, to);
        reference.performRaycast(&expected, from, to);
        float t;
        Vec3 n;
        bool got = tree.raycast(origin, dir, length, t, n);
        ASSERT_EQ(got, expected.nearest <= 1) << "ray " << i;
        if (!got) continue;
        ++hits;
        // `dir` has unit length, so Bullet's fraction times the ray length is the same distance
        // that the tree returns as `t`.
        EXPECT_NEAR(t, expected.nearest * length, 1e-3f) << "ray " << i;
        EXPECT_NEAR(glm::length(n), 1, 1e-4f);
        EXPECT_LE(glm::dot(n, dir), 0) << "the normal faces the ray";
    }
    EXPECT_GT(hits, 600);
}

TEST(PhysicsRayTreeTest, EmptyTreeAndShortRaysMiss) {
    TriangleRayTree tree;
    float t;
    Vec3 n;
    // Asked before any build, the tree must simply report a miss.
    EXPECT_FALSE(tree.raycast({0, 1, 0}, {0, -1, 0}, 10, t, n));
    // One triangle in the plane y = 0. The rays below start one unit above it, so a limit of 0.99
    // stops short and 1.01 reaches it.
    tree.build({-1, 0, -1, 1, 0, -1, 0, 0, 1}, {0, 1, 2});
    EXPECT_FALSE(tree.raycast({0, 1, 0}, {0, -1, 0}, 0.99f, t, n));
    ASSERT_TRUE(tree.raycast({0, 1, 0}, {0, -1, 0}, 1.01f, t, n));
    EXPECT_NEAR(t, 1, 1e-6f);
    EXPECT_FALSE(tree.raycast({0, 1, 0}, {0, 1, 0}, 10, t, n)); // pointing away
}

TEST(PhysicsRayIndexTest, VisitsTheBoxesAlongTheRayOnceAndNoneBeyondAHit) {
    // Ten unit boxes in a row along +x, built out of order, and one off the ray.
    std::vector<RayIndex::Box> boxes;
    for (int x : {7, 2, 9, 0, 4, 1, 8, 3, 6, 5}) boxes.push_back({{x * 2.0f, 0, 0}, {x * 2.0f + 1, 1, 1}});
    // Shares its x range with box 2 but lies ten units higher; the callback would record it as -1.
    boxes.push_back({{4, 10, 0}, {5, 11, 1}});
    RayIndex index;
    index.build(boxes, 1);
    // The ray starts at x = -1: box k is entered at 2k + 1. A box entered at `hitAt` or later
    // reports a hit at its entry.
    auto visited = [&](float hitAt) {
        std::vector<int> out;
        index.raycast({-1, 0.5f, 0.5f}, {1, 0, 0}, 100, [&](std::uint32_t k, float limit) {
            // `k` counts in the index's own order, and `order()` turns it back into a position in
            // `boxes`.
            const RayIndex::Box& b = boxes[index.order()[k]];
            out.push_back(b.lo.y > 5 ? -1 : static_cast<int>(b.lo.x / 2));
            const float entry = b.lo.x + 1;
            // The returned value becomes the new limit of the search. Taking the minimum keeps a
            // farther box from lengthening a ray that a nearer hit has already cut.
            return entry >= hitAt ? std::min(limit, entry) : limit;
        });
        // Sorting makes the result independent of visiting order but keeps duplicates, so a box
        // visited twice would still fail the comparison.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(visited(1e9f), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A hit in box 3 (at 7) still lets the nearer boxes be looked at, but none further.
    EXPECT_EQ(visited(6), (std::vector<int>{0, 1, 2, 3}));
}

TEST(PhysicsRayShapesTest, BoxAgreesWithItsTwelveTriangles) {
    const Vec3 h{0.4f, 0.2f, 0.7f};
    std::vector<float> vertices;
    // The bits of `k` choose the signs of x, y and z: corner 5, binary 101, is (+x, -y, +z). The
    // index list below relies on this numbering, two triangles to a face.
    for (int k = 0; k < 8; ++k) vertices.insert(vertices.end(), {k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z});
    const std::vector<int> indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                      2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    TriangleRayTree reference;
    reference.build(vertices, indices);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coord(-3, 3), unit(-1, 1);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vec3 origin{coord(rng), coord(rng), coord(rng)};
        // Only rays from outside are compared; there the mesh normal turned toward the ray is also
        // the box's outward normal.
        if (std::fabs(origin.x) <= h.x && std::fabs(origin.y) <= h.y && std::fabs(origin.z) <= h.z) continue;
        // Odd rays aim at a point near the box so that many hit; even ones take a random
        // direction, since the origin cancels out.
        const Vec3 dir = Math::normalized((i % 2 ? Vec3{unit(rng), unit(rng), unit(rng)} * 0.6f : origin + Vec3{unit(rng), unit(rng), unit(rng)}) - origin);
        if (dir == Vec3{0}) continue;
        float t, u;
        Vec3 n, m;
        const bool got = RayShapes::box(origin, dir, h, 10, t, n);
        ASSERT_EQ(got, reference.raycast(origin, dir, 10, u, m)) << "ray " << i;
        if (!got) continue;
        ++hits;
        EXPECT_NEAR(t, u, 1e-4f);
        EXPECT_NEAR(glm::dot(n, m), 1, 1e-4f) << "the face's outward normal";
    }
    EXPECT_GT(hits, 500);
}

TEST(PhysicsRayShapesTest, SphereAndCapsuleAgreeWithBullet) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-3, 3), unit(-1, 1);
    btSphereShape sphereShape(0.5f);
    // Bullet's capsule height is the distance between the cap centres, so 0.8 here matches the
    // half length 0.4 passed to `RayShapes::capsule`.
    btCapsuleShapeX capsuleShape(0.25f, 0.8f);
    // Each shape grown or shrunk by `g`.
    using Cast = std::function<bool(float g, const Vec3&, const Vec3&, float, float&, Vec3&)>;
    struct Case {
        const char* name;
        btConvexShape* shape;
        Cast cast;
        // Both limits lie 0.02 outside the surface, more than `kSlack`, so a ray that gets past
        // this check starts outside the grown shape too.
        std::function<bool(const Vec3&)> inside;
    };
    const std::vector<Case> cases = {
        {"sphere", &sphereShape,
         [](float g, const Vec3& o, const Vec3& d, float m, float& t, Vec3& n) { return RayShapes::sphere(o, d, 0.5f + g, m, t, n); },
         [](const Vec3& p) { return glm::length(p) <= 0.52f; }},
        {"capsule", &capsuleShape,
         [](float g, const Vec3& o, const Vec3& d, float m, float& t, Vec3& n) {
             return RayShapes::capsule(o, d, 0, 0.25f + g, 0.4f, m, t, n);
         },
         [](const Vec3& p) { return glm::length(p - Vec3{std::clamp(p.x, -0.4f, 0.4f), 0, 0}) <= 0.27f; }},
    };
    // Bullet's iterative cast stops within about this of the surface.
    constexpr float kSlack = 0.015f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int hits = 0;
        for (int i = 0; i < 2000; ++i) {
            const Vec3 origin{coord(rng), coord(rng), coord(rng)};
            const Vec3 aim = i % 2 ? Vec3{unit(rng), unit(rng), unit(rng)} * 0.6f : origin + Vec3{unit(rng), unit(rng), unit(rng)};
            const Vec3 dir = Math::normalized(aim - origin);
            if (dir == Vec3{0} || c.inside(origin)) continue; // the caller rules those out
            const float length = 10;
            const btVector3 from(origin.x, origin.y, origin.z), to = from + btVector3(dir.x, dir.y, dir.z) * length;
            btCollisionWorld::ClosestRayResultCallback expected(from, to);
            btCollisionObject obj;
            obj.setCollisionShape(c.shape);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                            &obj, c.shape, btTransform::getIdentity(), expected);
            float t;
            Vec3 n;
            // Grazing rays may go either way; any clear hit or miss must agree.
            if (expected.hasHit())
                ASSERT_TRUE(c.cast(kSlack, origin, dir, length, t, n)) << "ray " << i;
            else
                ASSERT_FALSE(c.cast(-kSlack, origin, dir, length, t, n)) << "ray " << i;
            // A grazing ray can hit in Bullet yet miss the exact shape; it has no distance to
            // compare and is left out of the count.
            if (!expected.hasHit() || !c.cast(0, origin, dir, length, t, n)) continue;
            ++hits;
            EXPECT_NEAR(glm::length(n), 1, 1e-4f);
            // Cosine of the angle between ray and normal, which scales the distance tolerance:
            // 0.03 head on, 0.3 at a cosine of 0.1, and at most 0.6 because the divisor stops at
            // 0.05.
            const float facing = -glm::dot(n, dir);
            EXPECT_GT(facing, 0) << "faces the ray";
            // Along a grazing ray the surface slack stretches.
            EXPECT_NEAR(t, expected.m_closestHitFraction * length, 2 * kSlack / std::max(facing, 0.05f)) << "ray " << i;
        }
        EXPECT_GT(hits, 300);
    }
}
