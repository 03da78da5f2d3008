/*
 * Lays out the label's text and emits one quad per glyph, preceded by a shadow quad when the
 * shadow is visible. Layout is kept in a one-entry cache behind const methods and redone only when
 * an input in the key differs. Without a font nothing is drawn and the layout is empty.
 */
#include "platform/ui/widgets/Text.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDrawList.hpp"

const UiTextLayout& Text::layoutIn(const UiRect& area) const {
    // Every input of the layout must be in this key, or a change to it would go on showing old
    // glyphs. Colour belongs here because the parsed glyphs carry it; the shadow fields do not, as
    // they are applied while drawing. The values are positional and follow the order of CacheKey's
    // members.
    CacheKey key{text, fontSize, lineSpacing, alignment, richText, wrap, font.get(), color, area};
    if (cached_ && key == cacheKey_) return cache_;
    cache_ = font ? UiTextLayout::layout(UiRichText::parse(text, color, richText), *font, area,
                                         {fontSize, alignment, wrap, lineSpacing})
                  : UiTextLayout{};
    cacheKey_ = std::move(key);
    cached_ = true;
    return cache_;
}

const UiTextLayout& Text::layout() const { return layoutIn(rectTransform().rect()); }

// Bypasses the cache, so each call lays the text out anew, but the glyphs kept for drawing are
// left alone.
Vec2 Text::preferredSize() const {
    if (!font) return Vec2{0};
    return UiTextLayout::layout(UiRichText::parse(text, color, richText), *font, UiRect{},
                                {fontSize, alignment, false, lineSpacing})
        .size;
}

void Text::draw(UiDrawList& list, const UiFrame& frame, float alpha) const {
    if (!font) return;
    const UiTextLayout& layout = layoutIn(frame.rect);
    // All shadows go into the list before the first glyph, so the shadow of one letter does not
    // cover its neighbour.
    if (shadowColor.a > 0)
        for (const UiTextLayout::GlyphQuad& g : layout.glyphs) {
            // The offset is added before toScreen(), which keeps it in layout units.
            const UiRect moved{g.rect.x + shadowOffset.x, g.rect.y + shadowOffset.y, g.rect.width, g.rect.height};
            list.add({frame.toScreen(moved), g.uvTopLeft, g.uvBottomRight, finalColor(shadowColor, alpha), font->atlas()});
        }
    for (const UiTextLayout::GlyphQuad& g : layout.glyphs)
        list.add({frame.toScreen(g.rect), g.uvTopLeft, g.uvBottomRight, finalColor(g.color, alpha), font->atlas()});
}
