#include <algorithm>
#include <gtest/gtest.h>
#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <random>
#include "platform/RayIndex.hpp"
#include "platform/TriangleRayTree.hpp"

namespace {
/// Bullet's own mesh ray test, the reference the tree must agree with.
struct NearestTriangle : btTriangleRaycastCallback {
    NearestTriangle(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btScalar reportHit(const btVector3&, btScalar fraction, int, int) override {
        nearest = std::min(nearest, fraction);
        return fraction;
    }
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
            Vec3 v = c + Vec3{small(rng), small(rng), small(rng)} * (i % 3 == 0 ? 4.0f : 1.0f);
            vertices.insert(vertices.end(), {v.x, v.y, v.z});
            indices.push_back(static_cast<int>(indices.size()));
        }
    }
    for (int x = 0; x < 10; ++x) {
        int base = static_cast<int>(vertices.size() / 3);
        vertices.insert(vertices.end(), {float(x), -6, 0, float(x + 1), -6, 0, float(x), -6, 1, float(x + 1), -6, 1});
        indices.insert(indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    TriangleRayTree tree;
    tree.build(vertices, indices);
    btTriangleIndexVertexArray mesh(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                                    static_cast<int>(vertices.size() / 3), vertices.data(), 3 * sizeof(float));
    btBvhTriangleMeshShape reference(&mesh, true, true);

    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        Vec3 origin{coord(rng), coord(rng), coord(rng)};
        Vec3 dir = glm::normalize(Vec3{unit(rng), unit(rng), unit(rng)} + Vec3{0, i % 4 == 0 ? -3.0f : 0.0f, 0});
        if (i % 10 == 0) { // straight down onto the strip, often exactly through its shared edges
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
    EXPECT_FALSE(tree.raycast({0, 1, 0}, {0, -1, 0}, 10, t, n));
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
    boxes.push_back({{4, 10, 0}, {5, 11, 1}});
    RayIndex index;
    index.build(boxes, 1);
    // The ray starts at x = -1: box k is entered at 2k + 1. A box entered at `hitAt` or later
    // reports a hit at its entry.
    auto visited = [&](float hitAt) {
        std::vector<int> out;
        index.raycast({-1, 0.5f, 0.5f}, {1, 0, 0}, 100, [&](std::uint32_t k, float limit) {
            const RayIndex::Box& b = boxes[index.order()[k]];
            out.push_back(b.lo.y > 5 ? -1 : static_cast<int>(b.lo.x / 2));
            const float entry = b.lo.x + 1;
            return entry >= hitAt ? std::min(limit, entry) : limit;
        });
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(visited(1e9f), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A hit in box 3 (at 7) still lets the nearer boxes be looked at, but none further.
    EXPECT_EQ(visited(6), (std::vector<int>{0, 1, 2, 3}));
}
