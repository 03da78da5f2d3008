/*
 * Follows text from UTF-8 bytes through glyph lookup in the baked default font to line and block
 * measures. The lookup and measuring tests share Font::defaultFont() and mostly compare its
 * results with each other, so they hold few fixed pixel counts. The last test loads a path that
 * does not exist and expects an empty but usable object plus one log line.
 */
#include <gtest/gtest.h>
#include "platform/core/Log.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/UiUtf8.hpp"

TEST(FontTest, Utf8DecodingTable) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // A literal is split after a hex escape when the next letter is itself a hex digit, since
    // \x80b would be read as one escape. A malformed sequence becomes a single U+FFFD, so three
    // surrogate bytes give one character, but a byte that cannot continue the sequence is kept,
    // like the A after \xC3.
    const Case cases[] = {
        {"ascii", "Ab1", U"Ab1"},
        {"turkish two-byte", "\xC3\xA7\xC4\x9F\xC4\xB1\xC4\xB0\xC3\xB6\xC5\x9F\xC3\xBC", U"çğıİöşü"},
        {"three-byte", "\xE2\x82\xAC", U"\u20AC"},
        {"four-byte", "\xF0\x9F\x8F\x81", U"\U0001F3C1"},
        {"stray continuation", "a\x80" "b", U"a\uFFFDb"},
        {"truncated keeps next char", "\xC3" "A", U"\uFFFDA"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"beyond unicode", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"invalid lead", "\xFF" "x", U"\uFFFDx"},
    };
    for (const Case& c : cases) EXPECT_EQ(UiUtf8::decode(c.bytes), c.expected) << c.name;
    EXPECT_EQ(UiUtf8::encode(U"Türkçe İş \U0001F3C1"), "Türkçe İş \xF0\x9F\x8F\x81");
}

TEST(FontTest, BakesLatinExtendedGlyphsAndTheDashesOfMessages) {
    const Font& f = *Font::defaultFont();
    ASSERT_TRUE(f.valid());
    for (char32_t c : std::u32string(U"AZaz09?çÇğĞıİöÖşŞüÜéñßŁő—–’“”…")) {
        const Font::Glyph* g = f.find(c);
        ASSERT_NE(g, nullptr) << static_cast<unsigned>(c);
        EXPECT_GT(g->advance, 0) << static_cast<unsigned>(c);
        EXPECT_GT(g->boxMax.x, g->boxMin.x) << static_cast<unsigned>(c);
        EXPECT_GT(g->uvBottomRight.x, g->uvTopLeft.x) << static_cast<unsigned>(c);
    }
    // Dotted capital I is taller than plain I; a wrong code point lookup would not be.
    EXPECT_GT(f.find(U'İ')->boxMax.y, f.find(U'I')->boxMax.y);
    // Outside the baked ranges the '?' glyph stands in.
    EXPECT_EQ(f.find(U'\u4E2D'), nullptr);
    EXPECT_EQ(f.glyph(U'\u4E2D').advance, f.glyph(U'?').advance);
    EXPECT_EQ(f.atlas()->format(), Texture::Format::Alpha8);
}

TEST(FontTest, MeasuresScaleWithSizeAndLines) {
    const Font& f = *Font::defaultFont();
    const Vec2 one = f.measure("Toyracer", 20);
    const Vec2 two = f.measure("Toyracer", 40);
    EXPECT_GT(one.x, 0);
    EXPECT_NEAR(two.x, one.x * 2, 0.01f);
    EXPECT_NEAR(f.measure("ab\nToyracer", 20).x, one.x, 0.01f);
    EXPECT_NEAR(f.measure("ab\nToyracer", 20).y, 2 * f.lineHeight(20), 0.01f);
    EXPECT_LT(f.measure("AV", 20).x, f.advance(U'A', 20) + f.advance(U'V', 20)); // kerned pair
    EXPECT_NEAR(f.ascent(20) - f.descent(20), 20, 0.5f);
}

TEST(FontTest, MissingFileGivesEmptyFontThatMeasuresZero) {
    // Echo comes back on before the first check, so a failing assertion cannot leave it off for
    // later tests.
    Log::setEcho(false);
    Log::Capture log = Log::capture();
    auto f = Font::load("/nonexistent/font.ttf");
    Log::setEcho(true);
    EXPECT_FALSE(f->valid());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_EQ(f->measure("abc", 20).x, 0);
}
