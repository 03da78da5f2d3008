#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/core/Math.hpp"

/// A picture for materials, made procedurally (no image files ship with the game). The render
/// backend uploads it by `id()` on first use and again whenever `revision()` changes.
class Texture {
public:
    enum class Format {
        Rgba8,  ///< four bytes per pixel
        Alpha8, ///< one byte per pixel, read as white with that alpha (glyph atlases)
    };

    /// Rows run top to bottom; `pixels` holds width × height × bytes-per-pixel bytes.
    Texture(int width, int height, Format format, std::vector<std::uint8_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Unique for the life of the process, never 0.
    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

    /// Replaces the pixels (same size and format) and marks the texture for re-upload.
    void setPixels(std::vector<std::uint8_t> pixels);

    bool repeat = true;  ///< wrap coordinates outside 0..1 (texture scrolling needs it)
    bool smooth = true;  ///< bilinear filtering; false for crisp pixels

    /// `cells` × `cells` squares alternating between two colours over `size` pixels.
    static std::shared_ptr<Texture> checker(int size, int cells, const Vec4& a, const Vec4& b);
    /// Horizontal bands alternating between two colours (road markings, arrows on kerbs).
    static std::shared_ptr<Texture> stripes(int size, int bands, const Vec4& a, const Vec4& b);

private:
    int width_;
    int height_;
    Format format_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};
