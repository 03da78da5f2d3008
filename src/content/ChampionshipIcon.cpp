#include "content/ChampionshipIcon.hpp"
#include <cmath>
#include <cstdint>
#include <vector>
#include "platform/core/Texture.hpp"

namespace {
constexpr int kSamples = 3; // per pixel along each axis, for smooth edges

/// The picture at (x, y) in 0…1 with y down: transparent outside the medal.
Vec4 sampleAt(float x, float y, const Vec4& color) {
    const float dx = x - 0.5f, dy = y - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > 0.48f) return Vec4{0};
    const Vec4 rim{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1};
    if (r > 0.41f) return rim;
    const Vec4 cup{1, 1, 1, 1};
    // The bowl: the lower half of an ellipse, with a flat top at y 0.28.
    const float bx = dx / 0.17f, by = (y - 0.28f) / 0.22f;
    if (y >= 0.28f && bx * bx + by * by <= 1) return cup;
    // Handles: rings either side of the bowl.
    for (float side : {-1.0f, 1.0f}) {
        const float hx = x - (0.5f + side * 0.17f), hy = y - 0.38f;
        const float hr = std::sqrt(hx * hx + hy * hy);
        if (hr > 0.055f && hr < 0.085f && hx * side > 0) return cup;
    }
    if (std::fabs(dx) < 0.03f && y > 0.48f && y < 0.62f) return cup;  // stem
    if (std::fabs(dx) < 0.12f && y >= 0.62f && y < 0.69f) return cup; // base
    return color;
}

Vec4 grey(const Vec4& c) {
    const float l = 0.2f + 0.45f * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    return {l, l, l, c.a};
}
} // namespace

std::shared_ptr<Texture> ChampionshipIcon::draw(const Vec4& color, bool greyed) {
    const Vec4 medal{color.r, color.g, color.b, 1};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            Vec4 sum{0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSize;
                    const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSize;
                    Vec4 s = sampleAt(x, y, medal);
                    if (greyed) s = grey(s);
                    // Premultiplied sums, so the transparent outside does not darken the edge.
                    sum += Vec4{s.r * s.a, s.g * s.a, s.b * s.a, s.a};
                }
            sum /= static_cast<float>(kSamples * kSamples);
            const float a = sum.a;
            const Vec4 c = a > 0 ? Vec4{sum.r / a, sum.g / a, sum.b / a, a} : Vec4{0};
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * kSize + px) * 4];
            for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(std::lround(Math::clamp01(c[k]) * 255.0f));
        }
    return std::make_shared<Texture>(kSize, kSize, Texture::Format::Rgba8, std::move(pixels));
}
