/*
 * Places coloured text inside a rectangle in two passes. The first splits the text at newlines,
 * wraps the pieces if asked and records index ranges with their widths; the second walks each
 * range with a pen and emits glyph boxes. The block height and alignment, worked out in between,
 * fix where the first line starts. Both passes step by advanceOf, so measured widths agree with
 * the placed glyphs.
 */
#include "platform/ui/UiTextLayout.hpp"

namespace {
struct Line {
    std::size_t begin, end; ///< range in the text, the break character excluded
    float width;
};

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float advanceOf(const std::vector<UiRichText::Char>& t, std::size_t i, std::size_t end, const Font& f, float size) {
    // Control characters have no width and get no glyph later, so a tab offers a place to break
    // but takes no room.
    if (t[i].code < 0x20) return 0;
    float a = f.advance(t[i].code, size);
    // Stopping at end keeps a character from being kerned against one on the next line.
    if (i + 1 < end) a += f.kerning(t[i].code, t[i + 1].code, size);
    return a;
}

float widthOf(const std::vector<UiRichText::Char>& t, std::size_t b, std::size_t e, const Font& f, float size) {
    while (e > b && isSpace(t[e - 1].code)) --e; // trailing blanks do not count for alignment
    float w = 0;
    for (std::size_t i = b; i < e; ++i) w += advanceOf(t, i, e, f, size);
    return w;
}

// Breaks one hard line into lines no wider than maxWidth, at blanks where possible.
void wrapLine(const std::vector<UiRichText::Char>& t, std::size_t b, std::size_t e, const Font& f, float size,
              float maxWidth, std::vector<Line>& out) {
    while (true) {
        float pen = 0;
        // The value e stands for "no blank seen yet".
        std::size_t lastBlank = e, i = b;
        for (; i < e; ++i) {
            if (isSpace(t[i].code)) lastBlank = i;
            const float a = advanceOf(t, i, e, f, size);
            // Requiring i > b puts at least one character on each line, so the loop advances even
            // in a box narrower than a glyph. Blanks may hang over the edge, since trailing ones
            // are not measured.
            if (pen + a > maxWidth && i > b && !isSpace(t[i].code)) break;
            pen += a;
        }
        if (i >= e) {
            out.push_back({b, e, widthOf(t, b, e, f, size)});
            return;
        }
        const bool atBlank = lastBlank != e && lastBlank > b;
        // With advances of 10 and a width of 60, "hello world" stops at 'w' (index 6) with the
        // last blank at 5, so the line is "hello" and the next starts at 6.
        const std::size_t cut = atBlank ? lastBlank : i; // a word wider than the box breaks inside
        out.push_back({b, cut, widthOf(t, b, cut, f, size)});
        b = atBlank ? cut + 1 : cut;
        while (b < e && isSpace(t[b].code)) ++b;
        // If only blanks were left they are dropped, without adding an empty line.
        if (b >= e) return;
    }
}
} // namespace

UiTextLayout UiTextLayout::layout(const std::vector<UiRichText::Char>& text, const Font& font, const UiRect& area,
                                  const Settings& s) {
    UiTextLayout out;
    if (!font.valid() || s.fontSize <= 0) return out;
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i].code != U'\n') continue;
        if (s.wrap && area.width > 0) wrapLine(text, start, i, font, s.fontSize, area.width, lines);
        else lines.push_back({start, i, widthOf(text, start, i, font, s.fontSize)});
        start = i + 1;
    }
    const float ascent = font.ascent(s.fontSize), descent = font.descent(s.fontSize);
    const float step = font.lineHeight(s.fontSize) * s.lineSpacing;
    // The last line has no step after it: ascent 15, descent -5, step 24 and three lines give 20 +
    // 48 = 68. Even empty text produces one line, so size() - 1 cannot wrap around.
    const float blockHeight = (ascent - descent) + step * static_cast<float>(lines.size() - 1);
    out.lineCount = static_cast<int>(lines.size());
    for (const Line& l : lines) out.size.x = std::max(out.size.x, l.width);
    out.size.y = blockHeight;

    // The alignment value counts along rows of three: 5 gives column 2 and row 1, right-aligned
    // and vertically centred.
    const int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float top = area.yMax();
    if (row == 1) top = area.center().y + blockHeight * 0.5f;
    if (row == 2) top = area.yMin() + blockHeight;
    const float scale = font.scaleFor(s.fontSize);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        float x = area.xMin();
        if (column == 1) x = area.center().x - l.width * 0.5f;
        if (column == 2) x = area.xMax() - l.width;
        // y grows upward, so each further line lies one step lower.
        const float baseline = top - ascent - step * static_cast<float>(n);
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const char32_t c = text[i].code;
            if (c >= 0x20) {
                const Font::Glyph& g = font.glyph(c);
                // Glyphs with an empty box, such as the space, add no quad, but the pen still
                // moves past them.
                if (g.boxMax.x > g.boxMin.x && g.boxMax.y > g.boxMin.y) {
                    const Vec2 pen{x, baseline};
                    out.glyphs.push_back({c, UiRect::fromMinMax(pen + g.boxMin * scale, pen + g.boxMax * scale),
                                          g.uvTopLeft, g.uvBottomRight, text[i].color});
                }
            }
            x += advanceOf(text, i, l.end, font, s.fontSize);
        }
    }
    return out;
}
