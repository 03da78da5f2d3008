/*
 * Builds a binary box tree over a mesh's triangles and finds a ray's nearest hit in it. build
 * gathers edges and centres, and split recursively halves an index list, writing nodes and leaf
 * triangles into two flat arrays. raycast then walks these without recursion, shrinking its reach
 * with each nearer hit. An empty mesh leaves no nodes, and every ray misses it.
 */
#include "platform/TriangleRayTree.hpp"
#include <algorithm>
#include <limits>

namespace {
constexpr std::uint32_t kLeafSize = 4;
constexpr int kMaxDepth = 64;
// Stands in for 1/0 in the slab test. Being finite, it turns 0 * kHuge into 0 where infinity would
// give NaN, which matters for a ray running exactly in a box face.
constexpr float kHuge = 1e30f;

/// Barycentric slack, as Bullet's own triangle test allows: a ray along a shared edge must
/// not slip between the two neighbours through rounding.
constexpr float kEdgeSlack = 1e-4f;

struct SlabRay {
    Vec3 origin, inv;
    SlabRay(const Vec3& o, const Vec3& dir) : origin(o) {
        for (int k = 0; k < 3; ++k) inv[k] = dir[k] != 0 ? 1 / dir[k] : kHuge;
    }
    /// Where the ray enters the box, or infinity when it misses it before `limit`.
    float enter(const Vec3& lo, const Vec3& hi, float limit) const {
        // Starting at 0 means an origin inside the box enters at 0, and a box behind the ray is
        // missed.
        float t0 = 0, t1 = limit;
        for (int k = 0; k < 3; ++k) {
            float a = (lo[k] - origin[k]) * inv[k], b = (hi[k] - origin[k]) * inv[k];
            // The min and max sort the two plane crossings, since a negative direction meets `hi`
            // first. From the origin along +x, a box with x 2..4 and y and z -1..1 narrows the
            // range to 2..4, so the result is 2.
            t0 = std::max(t0, std::min(a, b));
            t1 = std::min(t1, std::max(a, b));
        }
        return t0 <= t1 ? t0 : std::numeric_limits<float>::infinity();
    }
};
} // namespace

void TriangleRayTree::build(const std::vector<float>& vertices, const std::vector<int>& indices) {
    const std::uint32_t n = static_cast<std::uint32_t>(indices.size() / 3);
    std::vector<Triangle> source(n);
    std::vector<Vec3> centroids(n);
    auto vertex = [&](int i) { return Vec3{vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]}; };
    for (std::uint32_t i = 0; i < n; ++i) {
        Vec3 a = vertex(indices[3 * i]), b = vertex(indices[3 * i + 1]), c = vertex(indices[3 * i + 2]);
        // Stored as a corner and two edges, the form the ray test works with.
        source[i] = {a, b - a, c - a};
        centroids[i] = (a + b + c) / 3.0f;
    }
    // Splitting permutes these indices only; the triangles themselves are copied once, when their
    // leaf is written.
    std::vector<std::uint32_t> order(n);
    for (std::uint32_t i = 0; i < n; ++i) order[i] = i;
    nodes_.clear();
    triangles_.clear();
    // A binary tree with at most n leaves has fewer than 2n nodes, so this is enough for the whole
    // build.
    nodes_.reserve(2 * n);
    triangles_.reserve(n);
    if (n) split(order, 0, n, centroids, source);
}

std::uint32_t TriangleRayTree::split(std::vector<std::uint32_t>& order, std::uint32_t begin, std::uint32_t end,
                                     const std::vector<Vec3>& centroids, const std::vector<Triangle>& source) {
    const std::uint32_t index = static_cast<std::uint32_t>(nodes_.size());
    // The slot is taken before the children are built, which puts the parent ahead of them. It is
    // reached by index from here on, as a reference would not survive growth of the array during
    // recursion.
    nodes_.push_back({});
    Vec3 lo{kHuge}, hi{-kHuge}, clo{kHuge}, chi{-kHuge};
    for (std::uint32_t i = begin; i < end; ++i) {
        const Triangle& t = source[order[i]];
        for (const Vec3& p : {t.v0, t.v0 + t.e1, t.v0 + t.e2}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        clo = glm::min(clo, centroids[order[i]]);
        chi = glm::max(chi, centroids[order[i]]);
    }
    // Padded a little, so that rounding in the box test never drops a triangle it touches.
    const Vec3 pad = glm::max(Vec3(1e-4f), (glm::abs(lo) + glm::abs(hi)) * 1e-6f);
    nodes_[index].lo = lo - pad;
    nodes_[index].hi = hi + pad;
    if (end - begin <= kLeafSize) {
        // A leaf's triangles are appended together, so a start and a count describe them.
        nodes_[index].first = static_cast<std::uint32_t>(triangles_.size());
        nodes_[index].count = end - begin;
        for (std::uint32_t i = begin; i < end; ++i) triangles_.push_back(source[order[i]]);
        return index;
    }
    // Median split on the widest spread of centres: balanced, so the depth stays near log2 n.
    const Vec3 spread = chi - clo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // The split goes by count and not by position, so both halves are non-empty and recursion ends
    // even when all centres coincide. Ten triangles become 5 and 5, then 2 and 3 on each side:
    // four leaves and seven nodes, with the root's right child at index 4.
    const std::uint32_t mid = begin + (end - begin) / 2;
    std::nth_element(order.begin() + begin, order.begin() + mid, order.begin() + end,
                     [&](std::uint32_t a, std::uint32_t b) { return centroids[a][axis] < centroids[b][axis]; });
    // The left child's index needs no storing: it is the next node written, at index + 1.
    split(order, begin, mid, centroids, source);
    const std::uint32_t right = split(order, mid, end, centroids, source);
    nodes_[index].first = right;
    nodes_[index].count = 0;
    return index;
}

bool TriangleRayTree::raycast(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const {
    if (nodes_.empty()) return false;
    const SlabRay ray(origin, dir);
    float best = maxT;
    const Triangle* hit = nullptr;
    struct Pending {
        std::uint32_t node;
        float entry;
    };
    // Each inner node leaves at most one child pending, so the stack never outgrows the tree's
    // depth. Halving a 32-bit triangle count reaches leaf size in well under 64 levels.
    Pending stack[kMaxDepth];
    int depth = 0;
    // A miss comes back as infinity, so this one comparison covers both a missed box and one
    // beyond reach.
    if (ray.enter(nodes_[0].lo, nodes_[0].hi, best) > best) return false;
    std::uint32_t node = 0;
    for (;;) {
        const Node& n = nodes_[node];
        if (n.count) {
            for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
                // Moller-Trumbore, both faces.
                const Triangle& tri = triangles_[i];
                Vec3 p = glm::cross(dir, tri.e2);
                float det = glm::dot(tri.e1, p);
                // A determinant near zero means the ray runs along the triangle's plane or the
                // triangle has almost no area; dividing by it would give meaningless weights.
                if (std::abs(det) < 1e-12f) continue;
                float invDet = 1 / det;
                Vec3 s = origin - tri.v0;
                float u = glm::dot(s, p) * invDet;
                // u and v are the hit point's weights along e1 and e2; inside the triangle both
                // are at least 0 and their sum is at most 1.
                if (u < -kEdgeSlack || u > 1 + kEdgeSlack) continue;
                Vec3 q = glm::cross(s, tri.e1);
                float v = glm::dot(dir, q) * invDet;
                if (v < -kEdgeSlack || u + v > 1 + kEdgeSlack) continue;
                float d = glm::dot(tri.e2, q) * invDet;
                if (d >= 0 && d < best) {
                    best = d;
                    hit = &tri;
                }
            }
        } else {
            std::uint32_t a = node + 1, b = n.first;
            float ta = ray.enter(nodes_[a].lo, nodes_[a].hi, best);
            float tb = ray.enter(nodes_[b].lo, nodes_[b].hi, best);
            // The nearer child goes first, so an early hit can rule out the other. With entries 2
            // and 5, the second waits on the stack; a hit at 3 then drops it unvisited.
            if (tb < ta) {
                std::swap(a, b);
                std::swap(ta, tb);
            }
            // If even the nearer child lies beyond the best hit, neither is entered and the walk
            // falls through to the pending nodes.
            if (ta <= best) {
                if (tb <= best) stack[depth++] = {b, tb};
                node = a;
                continue;
            }
        }
        // Next pending node that may still hold something nearer than the best hit.
        while (depth > 0 && stack[depth - 1].entry > best) --depth;
        if (depth == 0) break;
        node = stack[--depth].node;
    }
    // On a miss `t` and `normal` keep whatever the caller had in them.
    if (!hit) return false;
    t = best;
    normal = glm::normalize(glm::cross(hit->e1, hit->e2));
    // The winding decides which way the cross product points, so it is flipped when it looks along
    // the ray.
    if (glm::dot(normal, dir) > 0) normal = -normal;
    return true;
}
