#pragma once
// Platform-internal: a bounding-volume tree over boxes, for rays. A ray visits the boxes it
// passes through, near ones first, and each hit shortens it, so that far boxes are never
// looked at. The mesh ray tree keeps one over its triangles; the physics world keeps one over
// its static solids and one over its bodies.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include "platform/core/Math.hpp"

class RayIndex {
public:
    struct Box {
        Vec3 lo, hi;
    };

    /// Builds over `boxes`; leaves hold up to `leafSize` of them. A rebuild over no more boxes
    /// than before allocates nothing.
    void build(const std::vector<Box>& boxes, std::uint32_t leafSize);
    bool empty() const { return nodes_.empty(); }
    /// The boxes in leaf order: position k of a visit is box order()[k] of the build.
    const std::vector<std::uint32_t>& order() const { return order_; }

    /// Calls `visit(position, limit)` for the boxes that origin + t·dir (dir of unit length)
    /// passes through for t in [0, limit], nearer subtrees first. `visit` returns the new
    /// limit: the distance of a hit it found, or `limit` unchanged.
    template <class Visit>
    void raycast(const Vec3& origin, const Vec3& dir, float maxT, Visit&& visit) const;

private:
    /// Depth-first layout: an inner node's left child follows it, `first` names the right one.
    struct Node {
        Vec3 lo;
        std::uint32_t first; ///< first position of a leaf, right child of an inner node
        Vec3 hi;
        std::uint32_t count; ///< boxes in a leaf, 0 for an inner node
    };
    static_assert(sizeof(Node) == 32, "the slab test loads a corner and its count as four lanes");
    static constexpr int kMaxDepth = 64;
    static constexpr float kHuge = 1e30f;

    /// The slab test, on all three axes at once where SSE2 is there (the same operations as
    /// the plain loop, so both give the same answers).
    struct SlabRay {
        SlabRay(const Vec3& o, const Vec3& dir) {
            Vec3 inverse;
            for (int k = 0; k < 3; ++k) inverse[k] = dir[k] != 0 ? 1 / dir[k] : kHuge;
#ifdef __SSE2__
            origin = _mm_set_ps(0, o.z, o.y, o.x);
            inv = _mm_set_ps(0, inverse.z, inverse.y, inverse.x);
#else
            origin = o;
            inv = inverse;
#endif
        }
        /// Where the ray enters the node's box, or infinity when it misses it before `limit`.
        float enter(const Node& n, float limit) const {
#ifdef __SSE2__
            // Lane 3 holds the node's counts: cleared before any arithmetic, then the slab
            // that never ends.
            const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
            const __m128 noEnd = _mm_set_ps(std::numeric_limits<float>::infinity(), 0, 0, 0);
            const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_and_ps(_mm_loadu_ps(&n.lo.x), xyz), origin), inv);
            const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_and_ps(_mm_loadu_ps(&n.hi.x), xyz), origin), inv);
            __m128 near = _mm_min_ps(a, b), far = _mm_or_ps(_mm_max_ps(a, b), noEnd);
            near = _mm_max_ps(near, _mm_shuffle_ps(near, near, _MM_SHUFFLE(1, 0, 3, 2)));
            near = _mm_max_ps(near, _mm_shuffle_ps(near, near, _MM_SHUFFLE(2, 3, 0, 1)));
            far = _mm_min_ps(far, _mm_shuffle_ps(far, far, _MM_SHUFFLE(1, 0, 3, 2)));
            far = _mm_min_ps(far, _mm_shuffle_ps(far, far, _MM_SHUFFLE(2, 3, 0, 1)));
            const float t0 = _mm_cvtss_f32(near), t1 = std::min(limit, _mm_cvtss_f32(far));
#else
            float t0 = 0, t1 = limit;
            for (int k = 0; k < 3; ++k) {
                const float a = (n.lo[k] - origin[k]) * inv[k], b = (n.hi[k] - origin[k]) * inv[k];
                t0 = std::max(t0, std::min(a, b));
                t1 = std::min(t1, std::max(a, b));
            }
#endif
            return t0 <= t1 ? t0 : std::numeric_limits<float>::infinity();
        }
#ifdef __SSE2__
        __m128 origin, inv; ///< lane 3 is 0
#else
        Vec3 origin, inv;
#endif
    };

    std::uint32_t split(std::uint32_t begin, std::uint32_t end, const std::vector<Box>& boxes, std::uint32_t leafSize,
                        int depth);

    std::vector<Node> nodes_;
    std::vector<std::uint32_t> order_;
    std::vector<Vec3> centres_; ///< scratch of a build
};

template <class Visit>
void RayIndex::raycast(const Vec3& origin, const Vec3& dir, float maxT, Visit&& visit) const {
    if (nodes_.empty()) return;
    const SlabRay ray(origin, dir);
    float limit = maxT;
    struct Pending {
        std::uint32_t node;
        float entry;
    };
    Pending stack[kMaxDepth];
    int depth = 0;
    if (ray.enter(nodes_[0], limit) > limit) return;
    std::uint32_t node = 0;
    for (;;) {
        const Node& n = nodes_[node];
        if (n.count) {
            for (std::uint32_t i = n.first; i < n.first + n.count; ++i) limit = visit(i, limit);
        } else {
            std::uint32_t a = node + 1, b = n.first;
            float ta = ray.enter(nodes_[a], limit), tb = ray.enter(nodes_[b], limit);
            if (tb < ta) {
                std::swap(a, b);
                std::swap(ta, tb);
            }
            if (ta <= limit) {
                if (tb <= limit) stack[depth++] = {b, tb};
                node = a;
                continue;
            }
        }
        // Next pending node that may still hold something nearer than the limit.
        while (depth > 0 && stack[depth - 1].entry > limit) --depth;
        if (depth == 0) return;
        node = stack[--depth].node;
    }
}
