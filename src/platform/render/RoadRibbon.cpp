/*
 * Sweeps a flat cross-section along a closed loop to make a road mesh. centreLine turns the
 * control points into evenly divided curve samples, build measures the distance along them, and
 * strip lays the surface and then the two optional kerbs. All strips use the same samples and
 * sideways vectors, so their edges meet.
 */
#include "platform/render/RoadRibbon.hpp"

namespace {
Vec3 catmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    // Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 + (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

/// Horizontal unit vector to the right of travel at sample i of a closed line.
Vec3 rightAt(const std::vector<Vec3>& line, std::size_t i) {
    std::size_t n = line.size();
    // The neighbours on both sides set the direction, with indices wrapping so the loop closes
    // smoothly.
    Vec3 tangent = line[(i + 1) % n] - line[(i + n - 1) % n];
    tangent.y = 0;
    Vec3 right = glm::cross(Math::Up, Math::normalized(tangent));
    // A vertical or zero tangent leaves no sideways direction, so a fixed one stands in.
    return glm::length(right) > 1e-6f ? glm::normalize(right) : Math::Right;
}

/// One strip between two offsets from the centre line, lifted by `rise0`/`rise1` at each edge.
/// Every band of `stripe` length gets its own vertices so colours change sharply.
void strip(Mesh& m, const std::vector<Vec3>& line, const std::vector<float>& along, float off0, float off1, float rise0,
           float rise1, const RoadRibbonSettings& s, bool kerb) {
    std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        Vec3 ri = rightAt(line, i), rj = rightAt(line, j);
        // Uses along[i + 1], not along[j]: on the closing quad j is 0, and its distance of 0 would
        // run the texture backwards over the whole lap.
        float v0 = along[i] * s.uvPerUnit, v1 = along[i + 1] * s.uvPerUnit;
        Vec4 color = s.roadColor;
        if (kerb) {
            float mid = (along[i] + along[i + 1]) * 0.5f;
            // With a stripe of 2, a quad centred at 1 falls in band 0 and takes colour A, while
            // one centred at 3 falls in band 1 and takes B.
            bool bandA = static_cast<long>(std::floor(mid / std::max(s.kerbStripe, 0.01f))) % 2 == 0;
            color = bandA ? s.kerbColorA : s.kerbColorB;
        }
        Vec3 up0{0, rise0, 0}, up1{0, rise1, 0};
        Vec3 p[4] = {line[i] + ri * off0 + up0, line[j] + rj * off0 + up0, line[j] + rj * off1 + up1, line[i] + ri * off1 + up1};
        Vec2 uv[4] = {{0, v0}, {0, v1}, {1, v1}, {1, v0}};
        unsigned idx[4];
        for (int k = 0; k < 4; ++k) idx[k] = m.vertex(p[k], uv[k], color);
        // The index order is reversed when needed so that the quad's front faces up.
        if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), Math::Up) >= 0)
            m.quad(idx[0], idx[1], idx[2], idx[3]);
        else
            m.quad(idx[0], idx[3], idx[2], idx[1]);
    }
}
} // namespace

std::vector<Vec3> RoadRibbon::centreLine(const std::vector<Vec3>& pts, int samplesPerSegment) {
    std::vector<Vec3> out;
    std::size_t n = pts.size();
    if (n < 3) return out;
    int per = std::max(samplesPerSegment, 1);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p0 = pts[(i + n - 1) % n];
        const Vec3& p1 = pts[i];
        const Vec3& p2 = pts[(i + 1) % n];
        const Vec3& p3 = pts[(i + 2) % n];
        // The segment's end is left out because the next segment starts there: 4 points at 8
        // samples give 32.
        for (int k = 0; k < per; ++k) out.push_back(catmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(per)));
    }
    return out;
}

std::shared_ptr<Mesh> RoadRibbon::build(const RoadRibbonSettings& s) {
    auto m = std::make_shared<Mesh>();
    std::vector<Vec3> line = centreLine(s.points, s.samplesPerSegment);
    if (line.empty()) {
        m->changed();
        return m;
    }
    // Distance along the loop at each sample, with the closing sample at the end.
    std::vector<float> along{0};
    // Holds one more entry than line: four samples 10 units apart give 0, 10, 20, 30, 40.
    for (std::size_t i = 0; i < line.size(); ++i) along.push_back(along.back() + glm::length(line[(i + 1) % line.size()] - line[i]));

    float half = s.width * 0.5f;
    strip(*m, line, along, -half, half, 0, 0, s, false);
    if (s.kerbWidth > 0) {
        strip(*m, line, along, half, half + s.kerbWidth, 0, s.kerbHeight, s, true);
        // The offsets run from left to right, so here the raised outer edge comes first.
        strip(*m, line, along, -half - s.kerbWidth, -half, s.kerbHeight, 0, s, true);
    }
    m->changed();
    return m;
}
