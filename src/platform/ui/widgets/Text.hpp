#pragma once
#include <memory>
#include <string>
#include "platform/ui/Font.hpp"
#include "platform/ui/UiGraphic.hpp"
#include "platform/ui/UiTextLayout.hpp"

/// A text label: UTF-8 text with `<color=#RRGGBBAA>` markup, drawn inside its rectangle.
class Text : public UiGraphic {
public:
    std::string text;
    float fontSize = 14; ///< pixel height in layout units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    /// Breaks lines at the rectangle's width; off, lines run past it.
    bool wrap = true;
    float lineSpacing = 1;
    std::shared_ptr<Font> font = Font::defaultFont();
    /// Drawn first under every glyph, moved by `shadowOffset` (layout units, y up), so that the
    /// text reads over any background; transparent (the default): no shadow.
    Vec4 shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{2, -2};

    /// The glyphs as they lie in the label's rectangle on the current screen.
    const UiTextLayout& layout() const;
    /// Size the text needs without wrapping (layout units).
    Vec2 preferredSize() const;
    void draw(UiDrawList& list, const UiFrame& frame, float alpha) const override;

private:
    const UiTextLayout& layoutIn(const UiRect& area) const;
    struct CacheKey {
        std::string text;
        float fontSize = 0, lineSpacing = 0;
        TextAnchor alignment{};
        bool richText = false, wrap = false;
        const Font* font = nullptr;
        Vec4 color{0};
        UiRect area;
        bool operator==(const CacheKey&) const = default;
    };
    mutable CacheKey cacheKey_;
    mutable UiTextLayout cache_;
    mutable bool cached_ = false;
};
