#pragma once
#include <cstdint>
#include <functional>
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
    /// Makes the pixels with `paint` when they are first read (see `setPainter`).
    using Painter = std::function<std::vector<std::uint8_t>()>;
    Texture(int width, int height, Format format, Painter paint);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    /// Runs a pending painter first.
    const std::vector<std::uint8_t>& pixels() const;
    /// Unique for the life of the process, never 0.
    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

    /// Replaces the pixels (same size and format) and marks the texture for re-upload.
    void setPixels(std::vector<std::uint8_t> pixels);
    /// Replaces the pixels with what `paint` returns (same size and format) when they are
    /// next read, and marks the texture for re-upload: a picture that no renderer draws
    /// (headless) is never painted.
    void setPainter(Painter paint);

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
    mutable std::vector<std::uint8_t> pixels_;
    mutable Painter painter_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};
