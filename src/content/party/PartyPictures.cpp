/*
 * Paints the party icons in code instead of loading image files. The speaker, player and coin are
 * yes/no shape tests that draw() samples into a 96 × 96 alpha texture. Each is made on the first
 * call and the same shared texture is returned after that, so a change to it shows everywhere. The
 * chequered strip does not use draw() and is built anew on every call.
 */
#include "content/party/PartyPictures.hpp"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/core/Texture.hpp"

namespace {
constexpr int kSize = 96;

/// An alpha picture from a coverage function of (x, y) in 0…1 (y down), 4 × 4 samples a pixel.
std::shared_ptr<Texture> draw(const std::function<bool(float, float)>& inside) {
    std::vector<std::uint8_t> alpha(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside((x + (sx + 0.5f) / 4) / kSize, (y + (sy + 0.5f) / 4) / kSize) ? 1 : 0;
            // Share of the 16 samples that fell inside, scaled to 0…255 in integers: 8 hits give
            // 2040 / 16 = 127, 16 give 255.
            alpha[y * kSize + x] = static_cast<std::uint8_t>(hits * 255 / 16);
        }
    auto t = std::make_shared<Texture>(kSize, kSize, Texture::Format::Alpha8, std::move(alpha));
    t->repeat = false;
    return t;
}

// Mirrored about y = 0.5. The cone's half height grows from 0.12 at the box to 0.12 + 0.2 × 1.15 =
// 0.35 at x = 0.5.
bool speakerBody(float x, float y) {
    const float dy = std::fabs(y - 0.5f);
    if (x >= 0.14f && x <= 0.3f && dy <= 0.12f) return true; // the box
    // The cone widens from the box to the mouth.
    return x > 0.3f && x <= 0.5f && dy <= 0.12f + (x - 0.3f) * 1.15f;
}
} // namespace

std::shared_ptr<Texture> PartyPictures::speaker(bool on) {
    static const std::shared_ptr<Texture> pictures[2] = {
        draw([](float x, float y) {
            if (speakerBody(x, y)) return true;
            const Vec2 p{x, y};
            return Math::segmentDistance(p, {0.6f, 0.36f}, {0.86f, 0.64f}) < 0.045f ||
                   Math::segmentDistance(p, {0.6f, 0.64f}, {0.86f, 0.36f}) < 0.045f;
        }),
        draw([](float x, float y) {
            if (speakerBody(x, y)) return true;
            const float r = std::hypot(x - 0.46f, y - 0.5f), a = std::atan2(y - 0.5f, x - 0.46f);
            // 0.8 radians, about 46 degrees either side of straight right, cuts the two rings down
            // to arcs.
            const bool facing = std::fabs(a) < 0.8f;
            return facing && (std::fabs(r - 0.2f) < 0.035f || std::fabs(r - 0.33f) < 0.035f);
        }),
    };
    return pictures[on ? 1 : 0];
}

std::shared_ptr<Texture> PartyPictures::chequered(int columns, int rows) {
    constexpr int cell = 8;
    const int w = columns * cell, h = rows * cell;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Works on square indices: pixel (8, 0) gives 1 + 0, odd and dark, and the top left
            // square is light.
            const std::uint8_t v = ((x / cell + y / cell) % 2 == 0) ? 250 : 24;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    auto t = std::make_shared<Texture>(w, h, Texture::Format::Rgba8, std::move(rgba));
    t->smooth = false;
    t->repeat = false;
    return t;
}

std::shared_ptr<Texture> PartyPictures::player() {
    static const std::shared_ptr<Texture> picture = draw([](float x, float y) {
        const bool head = std::hypot(x - 0.5f, y - 0.33f) < 0.18f;
        // The upper part of an ellipse centred at y = 0.88: it peaks at 0.58, leaving a gap below
        // the head, which ends at 0.51.
        const bool shoulders = y > 0.56f && y < 0.88f && std::hypot((x - 0.5f) / 1.25f, y - 0.88f) < 0.3f;
        return head || shoulders;
    });
    return picture;
}

std::shared_ptr<Texture> PartyPictures::coin() {
    static const std::shared_ptr<Texture> picture = draw([](float x, float y) {
        const float r = std::hypot(x - 0.5f, y - 0.5f);
        // A rim groove and an upright bar cut out of the face.
        return r < 0.46f && !(r > 0.34f && r < 0.38f) && !(std::fabs(x - 0.5f) < 0.05f && std::fabs(y - 0.5f) < 0.18f);
    });
    return picture;
}
