#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>
#include "platform/physics/query/TriangleGrid.hpp"
#include "platform/physics/query/TriangleRayTree.hpp"

namespace {
struct Mesh {
    std::vector<float> vertices;
    std::vector<int> indices;
    int layer = 0;

    int vertex(const Vec3& v) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
        return static_cast<int>(vertices.size() / 3 - 1);
    }
    void triangle(const Vec3& a, const Vec3& b, const Vec3& c) { indices.insert(indices.end(), {vertex(a), vertex(b), vertex(c)}); }
};

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// A track in small: a floor strip of shared-edge quads, a wall beside it, a slope and a
/// scatter of triangles of every slant, the wall on a layer of its own.
std::vector<Mesh> scene() {
    std::vector<Mesh> meshes(4);
    Mesh& floor = meshes[0];
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 3; ++z) {
            const float a = 0.5f * x, b = a + 0.5f, c = 0.5f * z, d = c + 0.5f;
            floor.triangle({a, 0, c}, {a, 0, d}, {b, 0, c});
            floor.triangle({b, 0, c}, {a, 0, d}, {b, 0, d});
        }
    Mesh& wall = meshes[1];
    wall.layer = 8;
    for (int x = 0; x < 6; ++x) {
        const float a = x, b = a + 1;
        wall.triangle({a, 0, 1.6f}, {b, 0, 1.6f}, {a, 0.4f, 1.6f});
        wall.triangle({b, 0, 1.6f}, {b, 0.4f, 1.6f}, {a, 0.4f, 1.6f});
    }
    Mesh& slope = meshes[2];
    slope.triangle({6, 0, 0}, {6, 0, 1.5f}, {8, 0.7f, 0});
    slope.triangle({6, 0, 1.5f}, {8, 0.7f, 1.5f}, {8, 0.7f, 0});
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-1, 9), small(-0.4f, 0.4f);
    for (int i = 0; i < 150; ++i) {
        const Vec3 c{at(rng), small(rng) * 2, at(rng) * 0.3f};
        meshes[3].triangle(c + Vec3{small(rng), small(rng), small(rng)}, c + Vec3{small(rng), small(rng), small(rng)},
                           c + Vec3{small(rng), small(rng), small(rng)});
    }
    return meshes;
}

struct Answer {
    bool hit = false;
    float t = 0;
    Vec3 normal{0};
    std::vector<std::uint32_t> meshes; ///< every mesh giving the nearest distance
};

/// Each mesh's own ray tree, nearest first: what the world answered before the grid.
Answer reference(const std::vector<TriangleRayTree>& trees, const std::vector<Mesh>& meshes, const Vec3& o, const Vec3& d,
                 float maxT, std::uint32_t mask) {
    Answer a;
    float limit = maxT;
    for (std::uint32_t k = 0; k < trees.size(); ++k) {
        if (!((mask >> meshes[k].layer) & 1u)) continue;
        float t;
        Vec3 n;
        if (!trees[k].raycast(o, d, maxT, t, n) || t > limit) continue;
        if (a.hit && sameBits(t, a.t)) {
            a.meshes.push_back(k);
            continue;
        }
        if (a.hit && t > a.t) continue;
        a = {true, t, n, {k}};
        limit = t;
    }
    return a;
}
} // namespace

TEST(PhysicsRayGridTest, AnswersShortRaysWithTheTreesBitsAndLeavesLongOnes) {
    const std::vector<Mesh> meshes = scene();
    std::vector<TriangleRayTree> trees(meshes.size());
    std::vector<const std::vector<float>*> vertices;
    std::vector<const std::vector<int>*> indices;
    std::vector<int> layers;
    for (std::size_t k = 0; k < meshes.size(); ++k) {
        trees[k].build(meshes[k].vertices, meshes[k].indices);
        vertices.push_back(&meshes[k].vertices);
        indices.push_back(&meshes[k].indices);
        layers.push_back(meshes[k].layer);
    }
    TriangleGrid grid;
    grid.build(vertices, indices, layers);

    struct Ray {
        Vec3 origin, dir;
        float maxT;
        std::uint32_t mask = ~0u;
    };
    std::vector<Ray> rays;
    // Straight down onto every corner, edge middle and diagonal of the floor strip: through
    // shared vertices and edges.
    for (int x = 0; x <= 24; ++x)
        for (int z = 0; z <= 6; ++z) rays.push_back({{0.25f * x, 0.3f, 0.25f * z}, {0, -1, 0}, 0.5f});
    // Cut off just before and just after the floor, and exactly at it.
    for (float maxT : {0.2999f, 0.3f, 0.3001f}) rays.push_back({{1.1f, 0.3f, 0.6f}, {0, -1, 0}, maxT});
    // The wall seen with and without its layer; the slope from above and from below.
    rays.push_back({{2.3f, 0.2f, 1.4f}, {0, 0, 1}, 0.5f});
    rays.push_back({{2.3f, 0.2f, 1.4f}, {0, 0, 1}, 0.5f, ~(1u << 8)});
    rays.push_back({{7, 2, 0.7f}, {0, -1, 0}, 3});
    rays.push_back({{7, -1, 0.7f}, {0, 1, 0}, 3});
    // Beside the grid, and through its outer edge.
    rays.push_back({{40, 1, 40}, {0, -1, 0}, 5});
    rays.push_back({{-0.0005f, 0.3f, 0.7f}, {0, -1, 0}, 1});
    // Short rays of every slant, as wheels on a tilted car and sensors give them.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> at(-1, 9), unit(-1, 1), len(0.05f, 1.5f);
    for (int i = 0; i < 4000; ++i) {
        const Vec3 o{at(rng), unit(rng) * 0.8f, at(rng) * 0.25f};
        const Vec3 d = glm::normalize(Vec3{unit(rng), unit(rng) - (i % 2 ? 2.0f : 0.0f), unit(rng)});
        rays.push_back({o, d, len(rng) * (i % 3 ? 0.3f : 1.0f)});
    }
    // Sensors running just over the floor and the slope, toward the wall, and long rays.
    for (int i = 0; i < 400; ++i) {
        const Vec3 o{at(rng), 0.02f + 0.1f * (i % 5), 0.6f};
        rays.push_back({o, glm::normalize(Vec3{unit(rng), -0.01f * (i % 3), 1}), 1.2f});
        rays.push_back({o, glm::normalize(Vec3{unit(rng), unit(rng) * 0.3f, unit(rng)}), 3 + 3 * len(rng)});
    }

    int answered = 0, hits = 0, left = 0;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const Ray& r = rays[i];
        const Answer want = reference(trees, meshes, r.origin, r.dir, r.maxT, r.mask);
        const std::optional<TriangleGrid::Columns> columns = grid.columnsOf(r.origin, r.dir, r.maxT);
        if (!columns) {
            ++left;
            EXPECT_GT(r.maxT * std::max(std::abs(r.dir.x), std::abs(r.dir.z)), 0.1f) << "only longer rays are left, ray " << i;
            continue;
        }
        ++answered;
        float t = -1;
        Vec3 n{0};
        std::uint32_t mesh = 99;
        const bool got = grid.raycast(*columns, r.origin, r.dir, r.maxT, r.mask, t, n, mesh);
        ASSERT_EQ(got, want.hit) << "ray " << i;
        if (!got) continue;
        ++hits;
        EXPECT_TRUE(sameBits(t, want.t)) << "ray " << i << ": " << t << " against " << want.t;
        // Two triangles of a flat floor may tie, and one's normal have a zero the other's has
        // as minus zero: the same value.
        EXPECT_EQ(n, want.normal) << "ray " << i;
        EXPECT_NE(std::find(want.meshes.begin(), want.meshes.end(), mesh), want.meshes.end()) << "ray " << i;
    }
    // Every case above is met: hits, misses, and rays too long for the grid.
    EXPECT_GT(hits, 400);
    EXPECT_GT(answered - hits, 1000);
    EXPECT_GT(left, 100);
    EXPECT_LT(left, answered / 10);
}

TEST(PhysicsRayGridTest, EmptyGridAndNonsenseRaysMeetNothing) {
    TriangleGrid grid;
    grid.build({}, {}, {});
    float t;
    Vec3 n;
    std::uint32_t mesh;
    std::optional<TriangleGrid::Columns> c = grid.columnsOf({0, 1, 0}, {0, -1, 0}, 5);
    ASSERT_TRUE(c);
    EXPECT_FALSE(grid.raycast(*c, {0, 1, 0}, {0, -1, 0}, 5, ~0u, t, n, mesh));

    Mesh floor;
    floor.triangle({-1, 0, -1}, {-1, 0, 1}, {1, 0, -1});
    grid.build({&floor.vertices}, {&floor.indices}, {0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vec3& o : {Vec3{nan, 1, 0}, Vec3{-0.5f, 1, 1e30f}, Vec3{-1e30f, 1, -0.5f}}) {
        c = grid.columnsOf(o, {0, -1, 0}, 5);
        ASSERT_TRUE(c) << o.x;
        EXPECT_FALSE(grid.raycast(*c, o, {0, -1, 0}, 5, ~0u, t, n, mesh)) << o.x;
    }
    c = grid.columnsOf({-0.5f, 1, -0.5f}, {0, -1, 0}, 5);
    ASSERT_TRUE(c);
    ASSERT_TRUE(grid.raycast(*c, {-0.5f, 1, -0.5f}, {0, -1, 0}, 5, ~0u, t, n, mesh));
    EXPECT_EQ(t, 1);
    EXPECT_FALSE(grid.raycast(*c, {-0.5f, 1, -0.5f}, {0, -1, 0}, 5, ~1u, t, n, mesh)) << "its layer is off the mask";
}
