/*
 * Lays out rich text in a rectangle and draws its glyphs from the font's atlas. Drawing and
 * layout() share a one-entry cache, while preferredSize lays the text out afresh without wrapping
 * and leaves the cache alone.
 */
#include "platform/Text.hpp"
#include "platform/RectTransform.hpp"
#include "platform/UiDrawList.hpp"

const UiTextLayout& Text::layoutIn(const UiRect& area) const {
    // The key must hold every input of the layout, or a change to it would keep serving old
    // glyphs. Alpha is left out because draw applies it per glyph.
    CacheKey key{text, fontSize, lineSpacing, alignment, richText, wrap, font.get(), color, area};
    // The flag keeps a key that was never filled from matching. The returned reference shows new
    // contents after a call with other inputs.
    if (cached_ && key == cacheKey_) return cache_;
    cache_ = font ? UiTextLayout::layout(UiRichText::parse(text, color, richText), *font, area,
                                         {fontSize, alignment, wrap, lineSpacing})
                  : UiTextLayout{};
    cacheKey_ = std::move(key);
    cached_ = true;
    return cache_;
}

const UiTextLayout& Text::layout() const { return layoutIn(rectTransform().rect()); }

Vec2 Text::preferredSize() const {
    if (!font) return Vec2{0};
    return UiTextLayout::layout(UiRichText::parse(text, color, richText), *font, UiRect{},
                                {fontSize, alignment, false, lineSpacing})
        .size;
}

void Text::draw(UiDrawList& list, const UiFrame& frame, float alpha) const {
    if (!font) return;
    for (const UiTextLayout::GlyphQuad& g : layoutIn(frame.rect).glyphs)
        list.add({frame.toScreen(g.rect), g.uvTopLeft, g.uvBottomRight, finalColor(g.color, alpha), font->atlas()});
}
