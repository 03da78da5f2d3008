/*
 * Takes text through its two stages: UiRichText::parse turns markup into coloured characters, and
 * UiTextLayout::layout places those as glyph rectangles in an area. The parser tests compare runs
 * of one colour, and the layout tests measure against the same default font that placed the
 * glyphs. Expected positions are therefore computed from font metrics instead of written as
 * pixels. The y axis points up, so a later line has a smaller y.
 */
#include <gtest/gtest.h>
#include "platform/ui/Font.hpp"
#include "platform/ui/UiRichText.hpp"
#include "platform/ui/UiTextLayout.hpp"
#include "platform/ui/UiUtf8.hpp"

namespace {
const Vec4 kBase{1, 1, 1, 1};
const Vec4 kRed{1, 0, 0, 1};
// The alpha is what the hex pair 80 stands for, 128 of 255; writing 0.5 would not compare equal.
const Vec4 kHalfGreen{0, 1, 0, 128 / 255.0f};

struct ColorRun {
    std::u32string text;
    Vec4 color;
};

// Groups parsed characters into runs of one colour, which reads better in a table.
std::vector<ColorRun> runsOf(const std::string& markup) {
    std::vector<ColorRun> runs;
    for (const UiRichText::Char& c : UiRichText::parse(markup, kBase)) {
        // The empty check must come first, because back() on an empty vector is undefined.
        // Neighbouring characters of equal colour join even when a tag stood between them, and
        // empty markup gives no runs.
        if (runs.empty() || runs.back().color != c.color) runs.push_back({U"", c.color});
        runs.back().text.push_back(c.code);
    }
    return runs;
}
} // namespace

TEST(UiTextTest, ColorTagParsingTable) {
    struct Case {
        const char* markup;
        std::vector<ColorRun> expected;
    };
    // A closing tag returns to the enclosing colour, so z after the nested red is half green
    // again. An opening tag that does not parse stays as plain text, while a closing tag vanishes
    // even with nothing open, as in the short-hex and a-b cases.
    const Case cases[] = {
        {"plain", {{U"plain", kBase}}},
        {"a<color=#FF0000FF>b</color>c", {{U"a", kBase}, {U"b", kRed}, {U"c", kBase}}},
        {"<color=#ff0000>lower hex, no alpha</color>", {{U"lower hex, no alpha", kRed}}},
        {"<color=#00FF0080>x<color=#FF0000>y</color>z</color>", {{U"x", kHalfGreen}, {U"y", kRed}, {U"z", kHalfGreen}}},
        {"<color=\"#FF0000\">quoted</color>", {{U"quoted", kRed}}},
        {"<color=#FF00>short</color>", {{U"<color=#FF00>short", kBase}}},
        {"<color=#GG0000>bad hex", {{U"<color=#GG0000>bad hex", kBase}}},
        {"<color=#FF0000 unterminated", {{U"<color=#FF0000 unterminated", kBase}}},
        {"<b>other tags stay</b>", {{U"<b>other tags stay</b>", kBase}}},
        {"a</color>b", {{U"ab", kBase}}},
        {"<color=#FF0000>ğış</color>", {{U"ğış", kRed}}},
        {"1 < 2", {{U"1 < 2", kBase}}},
    };
    for (const Case& c : cases) {
        const std::vector<ColorRun> got = runsOf(c.markup);
        // Stops the test on a mismatch, since the loop below indexes both lists by the same count.
        ASSERT_EQ(got.size(), c.expected.size()) << c.markup;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.markup;
            EXPECT_EQ(got[i].color, c.expected[i].color) << c.markup;
        }
    }
    // With markup off the tags are text.
    EXPECT_EQ(UiRichText::parse("<color=#FF0000>x</color>", kBase, false).size(), 24u);
}

TEST(UiTextTest, TurkishLayoutGivesEveryGlyphWidth) {
    const Font& font = *Font::defaultFont();
    const std::string text = "Çığ öşü İĞ";
    const UiTextLayout l = UiTextLayout::layout(UiRichText::parse(text, kBase), font, {0, 0, 500, 50},
                                                {24, TextAnchor::UpperLeft, false, 1});
    const std::u32string expected = U"ÇığöşüİĞ"; // blanks draw nothing
    ASSERT_EQ(l.glyphs.size(), expected.size());
    // Starts left of the area so that the first glyph passes the same left-to-right check.
    float lastX = -1;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const UiTextLayout::GlyphQuad& g = l.glyphs[i];
        EXPECT_EQ(g.code, expected[i]);
        EXPECT_GT(g.rect.width, 0) << i;
        EXPECT_GT(g.rect.height, 0) << i;
        EXPECT_GT(g.rect.x, lastX) << i; // left to right
        lastX = g.rect.x;
        EXPECT_NE(font.find(g.code), nullptr) << i;
    }
    // The two blanks have no glyph but still count towards the width.
    EXPECT_NEAR(l.size.x, font.lineWidth(UiUtf8::decode(text), 24), 0.01f);
}

TEST(UiTextTest, AlignmentPlacesBlockInRect) {
    const Font& font = *Font::defaultFont();
    const UiRect area{100, 200, 400, 100};
    const auto chars = UiRichText::parse("Hi", kBase);
    struct Case {
        TextAnchor anchor;
        float expectLeft;  // of the text block
        float expectTop;
    };
    const float w = font.lineWidth(U"Hi", 20), h = font.ascent(20) - font.descent(20);
    // The area spans x 100 to 500 and y 200 to 300, so its centre is (300, 250). A centred block
    // starts half its width to the left and has its top half its height above. At the lower right
    // the block ends at 500 and its top is h above 200.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100, 300},
        {TextAnchor::MiddleCenter, 300 - w / 2, 250 + h / 2},
        {TextAnchor::LowerRight, 500 - w, 200 + h},
    };
    for (const Case& c : cases) {
        const UiTextLayout l = UiTextLayout::layout(chars, font, area, {20, c.anchor, false, 1});
        ASSERT_EQ(l.glyphs.size(), 2u);
        // A glyph's rectangle starts at the edge of its ink, not at the pen. Subtracting the
        // scaled box offset gives back the pen position, and the same step in y gives the
        // baseline.
        const float pen = l.glyphs[0].rect.x - font.glyph(U'H').boxMin.x * font.scaleFor(20);
        EXPECT_NEAR(pen, c.expectLeft, 0.01f) << static_cast<int>(c.anchor);
        const float baseline = l.glyphs[0].rect.yMin() - font.glyph(U'H').boxMin.y * font.scaleFor(20);
        EXPECT_NEAR(baseline + font.ascent(20), c.expectTop, 0.01f) << static_cast<int>(c.anchor);
    }
}

TEST(UiTextTest, WrapBreaksAtBlanksAndNewlines) {
    const Font& font = *Font::defaultFont();
    const float wordWidth = font.lineWidth(U"word", 20);
    // Two and a half words leave room for two words and a blank but not for a third, so four words
    // need two lines.
    const UiRect narrow{0, 0, wordWidth * 2.5f, 200};
    auto lay = [&](const std::string& s, bool wrap) {
        return UiTextLayout::layout(UiRichText::parse(s, kBase), font, narrow, {20, TextAnchor::UpperLeft, wrap, 1});
    };
    EXPECT_EQ(lay("word word word word", true).lineCount, 2);
    EXPECT_EQ(lay("word word word word", false).lineCount, 1);
    // The empty line between the two breaks counts too.
    EXPECT_EQ(lay("word\n\nword", true).lineCount, 3);
    // Blanks make no glyphs, so two words of four letters fill indices 0 to 7, and glyph 8 opens
    // the second line.
    const UiTextLayout wrapped = lay("word word word word", true);
    EXPECT_LE(wrapped.size.x, narrow.width);
    // Second line starts at the left edge, one line height lower.
    EXPECT_NEAR(wrapped.glyphs[8].rect.x, wrapped.glyphs[0].rect.x, 0.01f);
    EXPECT_NEAR(wrapped.glyphs[0].rect.yMin() - wrapped.glyphs[8].rect.yMin(), font.lineHeight(20), 0.01f);
    // A word wider than the box breaks inside it rather than overflowing.
    const UiTextLayout longWord = lay("wordwordwordword", true);
    EXPECT_GT(longWord.lineCount, 1);
    EXPECT_LE(longWord.size.x, narrow.width);
}
