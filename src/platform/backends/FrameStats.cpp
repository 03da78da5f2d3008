/*
 * Collects the interval and work time of each frame and condenses them into one line of text,
 * sorting a copy of the samples for each summary.
 */
#include "platform/backends/FrameStats.hpp"
#include <algorithm>
#include <cstdio>
#include <numeric>

void FrameStats::add(double intervalMs, double workMs) {
    interval_.push_back(intervalMs);
    work_.push_back(workMs);
}

FrameStats::Summary FrameStats::summarise(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // Picks by index from the sorted values: of 20 samples the median is v[10], the upper of the
    // middle two, and p95 is v[18], since 19 * 95 / 100 rounds down.
    return {v[n / 2], std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(n), v[(n - 1) * 95 / 100], v.back()};
}

std::string FrameStats::text() const {
    const Summary i = interval(), w = work();
    char line[256];
    std::snprintf(line, sizeof line,
                  "%zu frames, %.1f fps: interval median %.2f ms, mean %.2f, p95 %.2f, max %.2f; work median %.2f ms, "
                  "p95 %.2f",
                  count(), i.mean > 0 ? 1000.0 / i.mean : 0.0, i.median, i.mean, i.p95, i.max, w.median, w.p95);
    return line;
}
