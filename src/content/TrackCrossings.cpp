#include "content/TrackCrossings.hpp"
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {
/// Samples bucketed on a grid of `cell`-sized squares seen from above, so each sample is
/// compared only with those in its own and the eight neighbouring squares.
class SampleGrid {
public:
    SampleGrid(const std::vector<Vec3>& line, float cell) : cell_(cell) {
        for (std::size_t i = 0; i < line.size(); ++i) cells_[key(cellOf(line[i].x), cellOf(line[i].z))].push_back(i);
    }
    template <class Visit>
    void near(const Vec3& p, Visit&& visit) const {
        const std::int64_t cx = cellOf(p.x), cz = cellOf(p.z);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dz = -1; dz <= 1; ++dz) {
                auto it = cells_.find(key(cx + dx, cz + dz));
                if (it == cells_.end()) continue;
                for (std::size_t k : it->second) visit(k);
            }
    }

private:
    float cell_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;

    std::int64_t cellOf(float v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
    static std::uint64_t key(std::int64_t x, std::int64_t z) {
        return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(z) & 0xffffffffu);
    }
};
} // namespace

TrackCrossings::TrackCrossings(const std::vector<Vec3>& line, float halfFootprint) : over_(line.size(), false) {
    const std::size_t n = line.size();
    std::vector<float> along(n + 1, 0.0f);
    for (std::size_t i = 0; i < n; ++i) along[i + 1] = along[i] + glm::length(line[(i + 1) % n] - line[i]);
    const float length = along[n];
    // Within one bend of up to 180 degrees the footprints of two samples can only overlap
    // while they are less than pi footprints apart along the road; further apart, an overlap
    // means the loop comes back over or beside itself.
    const float neighbours = 3.2f * halfFootprint;
    const float reach = 2 * halfFootprint;
    if (n == 0 || !(reach > 0)) return;
    const SampleGrid grid(line, reach);
    // The conflict reported is the first pair in sample order, whatever order the grid visits.
    std::size_t conflictI = n, conflictK = n;
    for (std::size_t i = 0; i < n; ++i)
        grid.near(line[i], [&](std::size_t k) {
            if (k <= i) return;
            const float apart = along[k] - along[i];
            if (std::min(apart, length - apart) < neighbours) return;
            const Vec2 d{line[i].x - line[k].x, line[i].z - line[k].z};
            if (glm::dot(d, d) >= reach * reach) return;
            const float dy = line[i].y - line[k].y;
            if (std::fabs(dy) < kClearance) {
                if (i < conflictI || (i == conflictI && k < conflictK)) {
                    conflictI = i;
                    conflictK = k;
                    conflict_ = Conflict{dy >= 0 ? line[i] : line[k], std::fabs(dy)};
                }
                return;
            }
            over_[dy > 0 ? i : k] = true;
        });
}
