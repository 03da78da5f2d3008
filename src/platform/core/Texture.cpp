/*
 * Holds pixel buffers that are either supplied at once or produced by a painter on first read.
 * pixels() is const but runs the pending painter and keeps its result in mutable fields. Both
 * setters raise revision_, and buffer sizes are checked when supplied or, for a painter, once it
 * has run. checker and stripes fill RGBA buffers through the shared paint helper.
 */
#include "platform/core/Texture.hpp"
#include <atomic>
#include <stdexcept>

namespace {
// Atomic, so textures made on different threads still get distinct ids.
std::uint64_t nextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::size_t bytesPerPixel(Texture::Format f) { return f == Texture::Format::Rgba8 ? 4 : 1; }

// Rounds to the nearest byte: 0.5 becomes 127.5 and then 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(Math::clamp01(v) * 255.0f)); }

template <class Pick>
std::shared_ptr<Texture> paint(int size, const Vec4& a, const Vec4& b, Pick pickA) {
    // The cast comes first so that the product is computed in size_t rather than overflowing int.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vec4& c = pickA(x, y) ? a : b;
            std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
            for (int k = 0; k < 4; ++k) px[i + k] = toByte(c[k]);
        }
    return std::make_shared<Texture>(size, size, Texture::Format::Rgba8, std::move(px));
}
} // namespace

Texture::Texture(int width, int height, Format format, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), format_(format), pixels_(std::move(pixels)), id_(nextId()) {
    if (width <= 0 || height <= 0 || pixels_.size() != static_cast<std::size_t>(width) * height * bytesPerPixel(format))
        throw std::invalid_argument("Texture: pixel buffer does not match its size");
}

Texture::Texture(int width, int height, Format format, Painter paint)
    : width_(width), height_(height), format_(format), painter_(std::move(paint)), id_(nextId()) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Texture: size must be above 0");
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (painter_) {
        // Taken out before it is called, so a painter runs at most once, even if it throws.
        Painter paint = std::move(painter_);
        painter_ = nullptr;
        std::vector<std::uint8_t> px = paint();
        if (px.size() != static_cast<std::size_t>(width_) * height_ * bytesPerPixel(format_))
            throw std::invalid_argument("Texture: painted pixels do not match its size");
        pixels_ = std::move(px);
    }
    return pixels_;
}

void Texture::setPixels(std::vector<std::uint8_t> pixels) {
    if (pixels.size() != static_cast<std::size_t>(width_) * height_ * bytesPerPixel(format_))
        throw std::invalid_argument("Texture: pixel buffer does not match its size");
    // A painter still pending would otherwise overwrite these pixels on the next read.
    painter_ = nullptr;
    pixels_ = std::move(pixels);
    ++revision_;
}

void Texture::setPainter(Painter paint) {
    painter_ = std::move(paint);
    ++revision_;
}

std::shared_ptr<Texture> Texture::checker(int size, int cells, const Vec4& a, const Vec4& b) {
    // With size 64 and 8 cells, a cell is 8 pixels wide and pixel (8, 0) is the first of colour b.
    // The outer max prevents a division by zero when there are more cells than pixels.
    int cell = std::max(1, size / std::max(cells, 1));
    return paint(size, a, b, [cell](int x, int y) { return ((x / cell) + (y / cell)) % 2 == 0; });
}

std::shared_ptr<Texture> Texture::stripes(int size, int bands, const Vec4& a, const Vec4& b) {
    int band = std::max(1, size / std::max(bands, 1));
    return paint(size, a, b, [band](int, int y) { return (y / band) % 2 == 0; });
}
