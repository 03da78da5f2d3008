/*
 * Draws a top-down picture of a track from the same road, wall and start-line meshes that the
 * scene uses. The constructor flattens them to coloured triangles sorted from low to high and
 * records their bounds. render() can then be called for any positive size: it fits the bounds into
 * the image, paints the triangles in order at twice the resolution and averages the samples down.
 * Later triangles overwrite earlier ones, so a bridge covers the road under it without a depth
 * buffer.
 */
#include "content/TrackPicture.hpp"
#include <algorithm>
#include <cmath>
#include "content/TrackGeometry.hpp"
#include "content/TrackMeshBuilder.hpp"
#include "platform/core/Texture.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/RoadRibbon.hpp"

namespace {
constexpr int kSamples = 2;          // per pixel along each axis
constexpr float kMarginShare = 0.06f; // of the smaller side, around the road's footprint

// Red goes into the lowest byte and alpha is fixed at 255, whatever c.a holds; opaque red becomes
// 0xFF0000FF. render() relies on this layout when it averages.
std::uint32_t pack(const Vec4& c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Math::clamp01(v) * 255.0f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | 0xFFu << 24;
}

/// Fills the samples whose centres lie inside the triangle (given in sample coordinates),
/// one run of a row at a time.
void fill(std::vector<std::uint32_t>& samples, int width, int height, const Vec2& a, const Vec2& b, const Vec2& c,
          std::uint32_t rgba) {
    const Vec2* edges[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
    // Row y has its centre at y + 0.5. A triangle from 1.2 to 3.6 covers rows 1 to 3, with centres
    // 1.5, 2.5 and 3.5; rows outside the image are cut off.
    const int y0 = std::max(0, static_cast<int>(std::ceil(std::min({a.y, b.y, c.y}) - 0.5f)));
    const int y1 = std::min(height - 1, static_cast<int>(std::floor(std::max({a.y, b.y, c.y}) - 0.5f)));
    for (int y = y0; y <= y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (const auto& e : edges) {
            const Vec2 &p = *e[0], &q = *e[1];
            // A corner exactly on the row counts as one fixed side, so a row is crossed by two
            // edges or by none. Level edges are skipped here too, which keeps the division below
            // from having a zero divisor.
            if ((p.y <= yc) == (q.y <= yc)) continue; // the edge does not cross this row
            const float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(width - 1, static_cast<int>(std::floor(right - 0.5f)));
        if (x0 <= x1) {
            std::uint32_t* row = samples.data() + static_cast<std::size_t>(y) * width;
            std::fill(row + x0, row + x1 + 1, rgba);
        }
    }
}

/// Where the start line lies: route distances run along the chords between waypoints, and a
/// chord's share is the smoothed curve's own parameter between its two waypoints.
void startLinePose(const TrackData& t, int perSegment, Vec3& centre, Vec3& forward) {
    const std::vector<Vec3>& w = t.waypoints;
    const int n = static_cast<int>(w.size());
    float d = t.startLineDistance;
    int k = 0;
    auto chord = [&](int i) { return glm::length(w[(i + 1) % n] - w[i]); };
    // With chords of 10 and a distance of 25 this stops at k = 2 with 5 left: share 0.5, and at 4
    // samples per segment s = 10. The closing chord is never subtracted, so a distance beyond the
    // whole route is held at its end by the min below.
    for (; k < n - 1 && d > chord(k); ++k) d -= chord(k);
    const float share = std::min(1.0f, d / chord(k));
    const float s = (static_cast<float>(k) + share) * static_cast<float>(perSegment);
    const std::vector<Vec3> line = RoadRibbon::centreLine(w, perSegment);
    const int samples = static_cast<int>(line.size());
    // The modulo matters at the very end of the route, where s equals the sample count and the
    // line belongs at sample 0.
    const int i = static_cast<int>(s) % samples, j = (i + 1) % samples;
    centre = Math::lerp(line[i], line[j], s - std::floor(s));
    forward = line[j] - line[i];
}
} // namespace

Vec2 TrackPicture::Fit::toPixel(const Vec3& world) const {
    // Image rows grow downwards while world z grows upwards in the picture, hence the minus.
    // `centre` is a ground-plane point whose y holds world z.
    return {width * 0.5f + (world.x - centre.x) * pixelsPerUnit, height * 0.5f - (world.z - centre.y) * pixelsPerUnit};
}

TrackPicture::TrackPicture(const TrackData& track) : ground_(pack(track.groundColor)) {
    struct Lifted {
        float height;
        Triangle tri;
    };
    std::vector<Lifted> all;
    auto collect = [&](const Mesh& m) {
        for (std::size_t k = 0; k + 2 < m.indices.size(); k += 3) {
            const Vec3& a = m.vertices[m.indices[k]];
            const Vec3& b = m.vertices[m.indices[k + 1]];
            const Vec3& c = m.vertices[m.indices[k + 2]];
            const Vec4 colour = m.colors.empty() ? Vec4{1} : m.colors[m.indices[k]];
            // The first corner's colour serves the whole triangle, since the mesh builder gives
            // all corners of a face one colour. The mean height decides only the drawing order.
            all.push_back({(a.y + b.y + c.y) / 3, {{a.x, a.z}, {b.x, b.z}, {c.x, c.z}, pack(colour)}});
        }
    };

    const int per = TrackGeometry::kSamplesPerSegment;
    const TrackMeshBuilder lines(track, per);
    const std::vector<int> surfaces = track.segmentSurfaces();
    const float half = track.roadWidth * 0.5f;
    // One segment per mesh, because road() takes a single colour and the surface can change at any
    // waypoint.
    for (int k = 0; k < static_cast<int>(surfaces.size()); ++k)
        collect(*lines.road(k * per, per, half, track.kerbWidth, track.walls.gap, track.surfaces[surfaces[k]].color));
    const float wallOffset = half + track.kerbWidth + track.walls.gap;
    for (int side : {-1, 1})
        collect(*lines.wall(side, wallOffset, track.walls.thickness, track.walls.height, lines.lowestY(), 0,
                            lines.sampleCount()));
    Vec3 centre, forward;
    startLinePose(track, per, centre, forward);
    collect(*TrackMeshBuilder::startLine(centre, forward, track.roadWidth, 0.3f));

    // The stable sort keeps the collecting order among equal heights: road, then walls, then start
    // line.
    std::stable_sort(all.begin(), all.end(), [](const Lifted& l, const Lifted& r) { return l.height < r.height; });
    triangles_.reserve(all.size());
    // Starts from a real corner, so the bounds do not take in the origin when the track lies away
    // from it.
    lo_ = hi_ = all.empty() ? Vec2{0} : all.front().tri.a;
    for (const Lifted& l : all) {
        triangles_.push_back(l.tri);
        for (const Vec2& p : {l.tri.a, l.tri.b, l.tri.c}) {
            lo_ = glm::min(lo_, p);
            hi_ = glm::max(hi_, p);
        }
    }
}

TrackPicture::Fit TrackPicture::fit(int width, int height) const {
    Fit f;
    f.width = width;
    f.height = height;
    f.centre = (lo_ + hi_) * 0.5f;
    const float margin = kMarginShare * static_cast<float>(std::min(width, height));
    // The lower limit avoids a division by zero when there are no triangles or they have no extent
    // along an axis.
    const Vec2 span = glm::max(hi_ - lo_, Vec2{1e-3f});
    // The smaller scale lets both axes fit. At 200 by 100 the margin is 6, so a span of 94 by 22
    // allows 2 and 4 pixels per unit, and 2 is used.
    f.pixelsPerUnit = std::min((width - 2 * margin) / span.x, (height - 2 * margin) / span.y);
    return f;
}

std::shared_ptr<Texture> TrackPicture::render(int width, int height) const {
    const int sw = width * kSamples, sh = height * kSamples;
    std::vector<std::uint32_t> samples(static_cast<std::size_t>(sw) * sh, ground_);
    // Fitted to the enlarged grid, so toPixel yields the sample coordinates that fill() expects.
    Fit f = fit(sw, sh);
    for (const Triangle& t : triangles_)
        fill(samples, sw, sh, f.toPixel({t.a.x, 0, t.a.y}), f.toPixel({t.b.x, 0, t.b.y}), f.toPixel({t.c.x, 0, t.c.y}),
             t.rgba);

    // Each pixel is the mean of its 2 × 2 samples, two channels at a time in one word.
    static_assert(kSamples == 2);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* out = px.data();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* top = samples.data() + static_cast<std::size_t>(2 * y) * sw;
        const std::uint32_t* bottom = top + sw;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t s[4] = {top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]};
            // Red is summed in the low half of the word and blue in the high half. Four samples
            // reach at most 1020, which fits in 16 bits, so red never carries into blue. Shifting
            // by 2 divides by four and rounds down: 255, 255, 0, 0 gives 127.
            std::uint32_t redBlue = 0, green = 0;
            for (std::uint32_t v : s) {
                redBlue += v & 0x00FF00FFu;
                green += (v >> 8) & 0xFFu;
            }
            *out++ = static_cast<std::uint8_t>((redBlue >> 2) & 0xFFu);
            *out++ = static_cast<std::uint8_t>(green >> 2);
            *out++ = static_cast<std::uint8_t>((redBlue >> 18) & 0xFFu);
            *out++ = 255;
        }
    }
    auto texture = std::make_shared<Texture>(width, height, Texture::Format::Rgba8, std::move(px));
    // Without this, filtering at the border could blend in the opposite edge of the picture.
    texture->repeat = false;
    return texture;
}
