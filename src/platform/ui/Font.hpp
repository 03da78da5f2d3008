#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include "platform/core/Math.hpp"
#include "platform/core/Texture.hpp"

/// A TrueType face baked once into a glyph atlas (printable ASCII, Latin-1 and Latin
/// Extended-A, which covers Turkish and the western European languages), drawn at any
/// size by scaling the baked glyphs.
///
/// Sizes are pixel heights: a font size of 20 spans 20 pixels from the lowest descender
/// to the highest ascender. Glyph boxes are relative to the pen on the baseline, y up.
class Font {
public:
    struct Glyph {
        Vec2 boxMin{0}, boxMax{0};       ///< quad at the baked size, relative to the pen
        Vec2 uvTopLeft{0}, uvBottomRight{0};
        float advance = 0;               ///< pen advance at the baked size (px)
    };

    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kDefaultBakeSize = 64.0f;

    /// Loads and bakes; a missing or broken file gives an empty font (and a log line)
    /// that measures everything as zero width, so a label never crashes the game.
    static std::shared_ptr<Font> load(const std::string& path, float bakePixelHeight = kDefaultBakeSize);
    /// The process-wide default face, baked on first use.
    static const std::shared_ptr<Font>& defaultFont();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const { return !glyphs_.empty(); }
    float bakeSize() const { return bakeSize_; }
    /// The glyph baked for a code point, or nullptr.
    const Glyph* find(char32_t c) const;
    /// The glyph for a code point, or the '?' glyph for one the atlas lacks.
    const Glyph& glyph(char32_t c) const;

    float scaleFor(float fontSize) const { return bakeSize_ > 0 ? fontSize / bakeSize_ : 0.0f; }
    float ascent(float fontSize) const { return ascent_ * scaleFor(fontSize); }
    /// Below the baseline, so negative.
    float descent(float fontSize) const { return descent_ * scaleFor(fontSize); }
    /// Baseline-to-baseline distance of consecutive lines.
    float lineHeight(float fontSize) const { return lineHeight_ * scaleFor(fontSize); }
    float advance(char32_t c, float fontSize) const { return glyph(c).advance * scaleFor(fontSize); }
    /// Extra pen movement between a pair (usually negative).
    float kerning(char32_t left, char32_t right, float fontSize) const;
    /// Width of one line of code points, kerning included.
    float lineWidth(std::u32string_view line, float fontSize) const;
    /// Widest line and total height of UTF-8 text with '\n' line breaks.
    Vec2 measure(std::string_view utf8, float fontSize) const;

    /// Single-channel coverage atlas the glyph coordinates refer to.
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }

private:
    struct Face;
    Font();
    bool bake(float bakePixelHeight);

    std::unique_ptr<Face> face_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::shared_ptr<Texture> atlas_;
    Glyph missing_;
    float bakeSize_ = 0;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};
