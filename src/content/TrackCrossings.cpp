#include "content/TrackCrossings.hpp"
#include <cmath>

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
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = i + 1; k < n; ++k) {
            const float apart = along[k] - along[i];
            if (std::min(apart, length - apart) < neighbours) continue;
            const Vec2 d{line[i].x - line[k].x, line[i].z - line[k].z};
            if (glm::dot(d, d) >= reach * reach) continue;
            const float dy = line[i].y - line[k].y;
            if (std::fabs(dy) < kClearance) {
                if (!conflict_) conflict_ = Conflict{dy >= 0 ? line[i] : line[k], std::fabs(dy)};
                continue;
            }
            over_[dy > 0 ? i : k] = true;
        }
}
