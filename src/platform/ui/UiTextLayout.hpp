#pragma once
#include <vector>
#include "platform/ui/Font.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiRichText.hpp"

/// Where a label's text block sits inside its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// Places the glyphs of coloured text inside a rectangle: '\n' breaks lines, optional
/// word wrap at the rectangle's width, 9-way alignment, line spacing as a factor of the
/// font's line height. Coordinates are those of the rectangle (y up).
class UiTextLayout {
public:
    struct Settings {
        float fontSize = 14;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        float lineSpacing = 1;
    };
    struct GlyphQuad {
        char32_t code;
        UiRect rect;
        Vec2 uvTopLeft, uvBottomRight;
        Vec4 color;
    };
    std::vector<GlyphQuad> glyphs;
    /// Widest line and block height: the size the text wants.
    Vec2 size{0};
    int lineCount = 0;

    static UiTextLayout layout(const std::vector<UiRichText::Char>& text, const Font& font,
                               const UiRect& area, const Settings& settings);
};
