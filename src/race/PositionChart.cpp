/*
 * Builds a chart from the recorder's notes and rasterises it in software. of() copies the notes
 * into lines and picks their colours; draw() paints guides, ticks, labels and then the car lines
 * onto a float canvas and converts that to bytes. Both the grid and the lines are placed through
 * toPixel, so they stay aligned at any size or scale.
 */
#include "race/PositionChart.hpp"
#include <algorithm>
#include <cmath>
#include <string>
#include "platform/ui/Font.hpp"
#include "race/PlaceRecorder.hpp"

namespace {
const Vec4 kBackground{0.07f, 0.08f, 0.1f, 1};
const Vec4 kTick{1, 1, 1, 0.35f};
const Vec4 kGuide{1, 1, 1, 0.08f};
const Vec4 kLabel{1, 1, 1, 0.75f};
// Room around the plot for the labels, in units of `scale`.
constexpr float kLeft = 64, kRight = 36, kTop = 34, kBottom = 62;

// A float RGB picture, row by row from the top. Text and segments both end in blend, which does
// the clipping.
struct Canvas {
    int w, h;
    std::vector<Vec4> px;
    /// Blends `c` over pixel (x, y) by `cover` (0 … 1).
    void blend(int x, int y, Vec4 c, float cover) {
        // Callers may pass pixels outside the picture or a negative cover; both are dropped here.
        if (x < 0 || y < 0 || x >= w || y >= h || cover <= 0) return;
        Vec4& p = px[static_cast<std::size_t>(y) * w + x];
        const float a = c.a * std::min(cover, 1.0f);
        p = Vec4{Vec3(p) * (1 - a) + Vec3(c) * a, 1};
    }
    /// One line of text, its baseline starting at `pen`, from the font's glyph atlas.
    void text(const Font& font, const std::string& line, Vec2 pen, float size, Vec4 c) {
        const Texture& atlas = *font.atlas();
        const float scale = font.scaleFor(size);
        // The text is read byte by byte, one glyph per byte; the cast keeps bytes above 127 from
        // turning negative.
        for (char ch : line) {
            const Font::Glyph& g = font.glyph(static_cast<unsigned char>(ch));
            // Glyph boxes have y going up and the picture has y going down, so the box's top edge
            // comes from boxMax.y.
            const Vec2 lo{pen.x + g.boxMin.x * scale, pen.y - g.boxMax.y * scale};
            const Vec2 hi{pen.x + g.boxMax.x * scale, pen.y - g.boxMin.y * scale};
            for (int y = static_cast<int>(std::floor(lo.y)); y < static_cast<int>(std::ceil(hi.y)); ++y)
                for (int x = static_cast<int>(std::floor(lo.x)); x < static_cast<int>(std::ceil(hi.x)); ++x) {
                    // Samples at the pixel's centre. The lower bound on the size avoids dividing
                    // by zero for a glyph with an empty box.
                    const Vec2 t = (Vec2{x + 0.5f, y + 0.5f} - lo) / glm::max(hi - lo, Vec2{1e-3f});
                    const Vec2 uv = glm::mix(g.uvTopLeft, g.uvBottomRight, glm::clamp(t, Vec2{0}, Vec2{1}));
                    const int ax = std::clamp(static_cast<int>(uv.x * atlas.width()), 0, atlas.width() - 1);
                    const int ay = std::clamp(static_cast<int>(uv.y * atlas.height()), 0, atlas.height() - 1);
                    blend(x, y, c, atlas.pixels()[static_cast<std::size_t>(ay) * atlas.width() + ax] / 255.0f);
                }
            pen.x += g.advance * scale;
        }
    }
    /// A segment `width` pixels wide with round ends and soft edges.
    void segment(Vec2 a, Vec2 b, float width, Vec4 c) {
        // Cover is r + 0.5 minus the distance from the pixel's centre to the segment, so the edge
        // fades over one pixel. For width 3, r is 1.5: distance 1 gives full cover, 1.5 gives half
        // and 2 gives none.
        const float r = width / 2;
        // The box is grown by the radius plus a pixel to take in the round ends and the soft edge.
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1));
        const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1));
        for (int y = std::max(y0, 0); y <= std::min(y1, h - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x)
                blend(x, y, c, r + 0.5f - Math::segmentDistance({x + 0.5f, y + 0.5f}, a, b));
    }
};

/// A colour far from every one in `taken`: `wanted` itself when it is.
Vec4 distinct(Vec4 wanted, const std::vector<Vec4>& taken, int index) {
    // Compares RGB only, as a straight-line distance.
    auto near = [&](Vec4 c) {
        return std::any_of(taken.begin(), taken.end(), [&](Vec4 t) { return glm::length(Vec3(t) - Vec3(c)) < 0.2f; });
    };
    // Dark cars (navy, black) would vanish on the dark ground: their lines are lightened.
    if (glm::dot(Vec3(wanted), Vec3{0.3f, 0.59f, 0.11f}) < 0.22f) wanted = Vec4{glm::mix(Vec3(wanted), Vec3{1}, 0.45f), 1};
    // Tested after the lightening: two black cars both become (0.45, 0.45, 0.45), so the second
    // one goes on to the hue search.
    if (!near(wanted)) return wanted;
    // Golden-ratio steps round the hue circle, bright and saturated, until one is free; in
    // a field too big for that, the hue this car's place in the field gives.
    Vec4 fallback = wanted;
    for (int k = 0; k < 64; ++k) {
        // Hue in sixths of the circle. Index 0 at step 0 gives 0.13 * 6 = 0.78: sector 0, with f =
        // 0.78.
        const float hue = std::fmod(0.13f + 0.618034f * static_cast<float>(index + k), 1.0f) * 6;
        const float f = hue - std::floor(hue);
        // The usual HSV to RGB conversion: v is the strongest channel, p the weakest, and q and t
        // fall and rise within a sector. Hue 0.78 gives about (0.95, 0.80, 0.29).
        const float v = 0.95f, s = 0.7f, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        const Vec3 rgb[6] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
        const Vec4 c{rgb[static_cast<int>(hue) % 6], 1};
        if (k == 0) fallback = c;
        if (!near(c)) return c;
    }
    return fallback;
}
} // namespace

PositionChart PositionChart::of(const PlaceRecorder& recorder) {
    PositionChart chart;
    // At least 1, so that there is always a lap to draw.
    chart.laps = std::max(recorder.laps(), 1);
    std::vector<Vec4> taken;
    for (std::size_t i = 0; i < recorder.places.size(); ++i) {
        if (recorder.places[i].empty()) continue;
        Line line;
        const Vec4 own = i < recorder.colors.size() ? recorder.colors[i] : Vec4{1};
        // Slots are handled in order, so when two cars share a colour the lower slot has first
        // claim on it.
        line.color = distinct(Vec4{Vec3(own), 1}, taken, static_cast<int>(i));
        taken.push_back(line.color);
        line.bold = i < recorder.human.size() && recorder.human[i];
        for (const PlaceRecorder::Sample& s : recorder.places[i]) {
            line.points.push_back({s.lap, static_cast<float>(s.place)});
            chart.cars = std::max(chart.cars, s.place);
        }
        chart.lines.push_back(std::move(line));
    }
    // The larger of the highest place noted and the number of lines, so no point falls below the
    // bottom place line.
    chart.cars = std::max(chart.cars, static_cast<int>(chart.lines.size()));
    return chart;
}

// At 960 × 540 and scale 1 the plot is 860 × 444. With 3 laps and 4 cars, (1.5, 2) lands at x = 64
// + 860 * 1.5 / 3 = 494 and y = 34 + 444 * 1 / 3 = 182. A single car has no place range to divide
// by, so its line runs through the middle.
Vec2 PositionChart::toPixel(Vec2 lapAndPlace) const {
    const float u = scale;
    const float plotW = static_cast<float>(width) - (kLeft + kRight) * u, plotH = static_cast<float>(height) - (kTop + kBottom) * u;
    const float x = kLeft * u + plotW * lapAndPlace.x / static_cast<float>(std::max(laps, 1));
    const float y = kTop * u + (cars > 1 ? plotH * (lapAndPlace.y - 1) / static_cast<float>(cars - 1) : plotH / 2);
    return {x, y};
}

// Later strokes cover earlier ones, so the order here is the layering: grid, labels, then car
// lines.
std::vector<std::uint8_t> PositionChart::draw() const {
    Canvas c{width, height, std::vector<Vec4>(static_cast<std::size_t>(width) * height, kBackground)};
    const float unit = scale;
    // Faint line at every place, a light tick line at every lap, the axes brighter.
    for (int p = 1; p <= cars; ++p) c.segment(toPixel({0, float(p)}), toPixel({float(laps), float(p)}), 1.5f * unit, kGuide);
    for (int l = 0; l <= laps; ++l) {
        const Vec2 top = toPixel({float(l), 1}) - Vec2{0, 12 * unit}, bottom = toPixel({float(l), float(cars)}) + Vec2{0, 12 * unit};
        c.segment(top, bottom, (l == 0 ? 2.5f : 1.5f) * unit, kTick);
    }
    c.segment(toPixel({0, float(cars)}) + Vec2{0, 12 * unit}, toPixel({float(laps), float(cars)}) + Vec2{0, 12 * unit},
              2.5f * unit, kTick);
    // Places down the left (a big field labels every fifth), laps under their stretch.
    const Font& font = *Font::defaultFont();
    const float size = kLabelSize * unit;
    const int every = cars > 16 ? 5 : 1;
    for (int p = 1; p <= cars; ++p) {
        // Place 1 is labelled as well: a field of 20 shows 1, 5, 10, 15 and 20.
        if (p != 1 && p % every != 0) continue;
        const std::string n = std::to_string(p);
        const Vec2 at = toPixel({0, float(p)});
        // Right-aligned, ending 16 units left of the axis; the baseline is lowered by about a
        // third of the text size to centre the digits on the place line.
        c.text(font, n, {at.x - 16 * unit - font.measure(n, size).x, at.y + size * 0.35f}, size, kLabel);
    }
    for (int l = 1; l <= laps; ++l) {
        const std::string n = laps > 12 ? std::to_string(l) : "Lap " + std::to_string(l);
        if (laps > 12 && l % 5 != 0 && l != 1) continue;
        // Centred between the ticks where the lap starts and ends: lap 1 sits between 0 and 1.
        const float x = (toPixel({float(l - 1), 1}).x + toPixel({float(l), 1}).x) / 2;
        c.text(font, n, {x - font.measure(n, size).x / 2, toPixel({0, float(cars)}).y + 12 * unit + size * 1.4f}, size, kLabel);
    }
    // The bold lines last, so a player's own line is never hidden.
    std::vector<const Line*> order;
    // Pointers into `lines`, reordered without touching the chart; the stable partition keeps slot
    // order within each group.
    for (const Line& l : lines) order.push_back(&l);
    std::stable_partition(order.begin(), order.end(), [](const Line* l) { return !l->bold; });
    for (const Line* l : order) {
        const float w = (l->bold ? 7.0f : 4.5f) * unit;
        for (std::size_t k = 1; k < l->points.size(); ++k) c.segment(toPixel(l->points[k - 1]), toPixel(l->points[k]), w, l->color);
        // A segment of no length draws as a round dot, marking the car's latest note. A car with
        // only its start note shows just this dot.
        if (!l->points.empty()) c.segment(toPixel(l->points.back()), toPixel(l->points.back()), w * 2.2f, l->color);
    }
    std::vector<std::uint8_t> rgba(c.px.size() * 4);
    // Clamped before scaling, so rounding cannot leave the byte range.
    for (std::size_t i = 0; i < c.px.size(); ++i)
        for (int k = 0; k < 4; ++k)
            rgba[i * 4 + k] = static_cast<std::uint8_t>(std::lround(std::clamp(c.px[i][k], 0.0f, 1.0f) * 255));
    return rgba;
}
