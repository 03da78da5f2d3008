#include "content/menu/MenuMark.hpp"
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/core/Texture.hpp"

namespace {
/// Signed distance to a rectangle with rounded corners (negative inside).
float roundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2{radius};
    return glm::length(glm::max(q, Vec2{0})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// The padlock on a 128-unit square, y down: body, shackle, and the keyhole cut out of the body.
float padlockShape(Vec2 p) {
    const float body = roundedBox(p, {64, 84}, {40, 30}, 9);
    const Vec2 hinge{64, 50};
    float shackle;
    if (p.y <= hinge.y)
        shackle = std::fabs(glm::length(p - hinge) - 24) - 6;
    else
        shackle = std::max(std::min(std::fabs(p.x - 40), std::fabs(p.x - 88)) - 6, p.y - 60);
    const float keyhole = std::min(glm::length(p - Vec2{64, 78}) - 8, roundedBox(p, {64, 92}, {3.5f, 10}, 2));
    return std::max(std::min(body, shackle), -keyhole);
}

/// A triangle pointing right on a 128-unit square: the largest of its edges' signed distances.
float arrowRight(Vec2 p) {
    const Vec2 corners[3] = {{36, 20}, {104, 64}, {36, 108}};
    float d = -1e9f;
    for (int k = 0; k < 3; ++k) {
        const Vec2 a = corners[k], b = corners[(k + 1) % 3];
        const Vec2 outward = glm::normalize(Vec2{b.y - a.y, a.x - b.x});
        d = std::max(d, glm::dot(p - a, outward));
    }
    return d;
}

/// White pixels whose cover follows the shape's distance, with a pixel-wide soft edge.
std::shared_ptr<Texture> paint(int size, const std::function<float(Vec2)>& distance) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4, 255);
    const float unit = 128.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = distance(Vec2{x + 0.5f, y + 0.5f} * unit) / unit;
            px[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(Math::clamp01(0.5f - d) * 255.0f));
        }
    auto texture = std::make_shared<Texture>(size, size, Texture::Format::Rgba8, std::move(px));
    texture->repeat = false;
    return texture;
}
} // namespace

std::shared_ptr<Texture> MenuMark::padlock(int size) { return paint(size, padlockShape); }

std::shared_ptr<Texture> MenuMark::arrow(int size, bool right) {
    return paint(size, [right](Vec2 p) { return arrowRight(right ? p : Vec2{128 - p.x, p.y}); });
}

std::shared_ptr<Texture> MenuMark::arrowVertical(int size, bool down) {
    // Rows run downward, so the right arrow with x and y swapped points down.
    return paint(size, [down](Vec2 p) { return arrowRight(down ? Vec2{p.y, p.x} : Vec2{128 - p.y, p.x}); });
}
