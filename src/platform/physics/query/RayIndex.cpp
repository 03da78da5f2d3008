/*
 * Builds the tree that raycast walks. The boxes stay where they are: build lists their indices in
 * order_, and split partitions that list recursively, appending nodes depth first, so each leaf is
 * a range of positions in it. No boxes means no nodes.
 */
#include "platform/physics/query/RayIndex.hpp"

void RayIndex::build(const std::vector<Box>& boxes, std::uint32_t leafSize) {
    const std::uint32_t n = static_cast<std::uint32_t>(boxes.size());
    centres_.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) centres_[i] = (boxes[i].lo + boxes[i].hi) * 0.5f;
    order_.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) order_[i] = i;
    nodes_.clear();
    nodes_.reserve(2 * n);
    // With a leaf size of 0 a single box would keep splitting into nothing and itself down to the
    // depth limit.
    if (n) split(0, n, boxes, std::max(leafSize, 1u), 0);
}

std::uint32_t RayIndex::split(std::uint32_t begin, std::uint32_t end, const std::vector<Box>& boxes, std::uint32_t leafSize,
                              int depth) {
    const std::uint32_t index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({});
    Vec3 lo{kHuge}, hi{-kHuge}, clo{kHuge}, chi{-kHuge};
    for (std::uint32_t i = begin; i < end; ++i) {
        lo = glm::min(lo, boxes[order_[i]].lo);
        hi = glm::max(hi, boxes[order_[i]].hi);
        clo = glm::min(clo, centres_[order_[i]]);
        chi = glm::max(chi, centres_[order_[i]]);
    }
    // Padded a little, so that rounding in the box test never drops a box it touches.
    const Vec3 pad = glm::max(Vec3(1e-4f), (glm::abs(lo) + glm::abs(hi)) * 1e-6f);
    nodes_[index].lo = lo - pad;
    nodes_[index].hi = hi + pad;
    if (end - begin <= leafSize || depth + 2 >= kMaxDepth) {
        nodes_[index].first = begin;
        nodes_[index].count = end - begin;
        return index;
    }
    // Median split on the widest spread of centres: balanced, so the depth stays near log2 n.
    const Vec3 spread = chi - clo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Halving by position leaves neither side empty even when all centres coincide: 5 boxes from 0
    // give mid 2, so 2 and 3.
    const std::uint32_t mid = begin + (end - begin) / 2;
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                     [&](std::uint32_t a, std::uint32_t b) { return centres_[a][axis] < centres_[b][axis]; });
    // Left goes first: it must land at index + 1, where raycast looks for it.
    split(begin, mid, boxes, leafSize, depth + 1);
    const std::uint32_t right = split(mid, end, boxes, leafSize, depth + 1);
    nodes_[index].first = right;
    nodes_[index].count = 0;
    return index;
}
