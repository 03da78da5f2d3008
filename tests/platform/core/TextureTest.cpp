/*
 * Checks that a Texture asks its painter for pixels lazily, and that its revision rises as soon as
 * a new painter is set.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include "platform/core/Texture.hpp"

namespace {
// Two by two pixels of four bytes each, 16 in all.
std::vector<std::uint8_t> filled(std::uint8_t v) { return std::vector<std::uint8_t>(2 * 2 * 4, v); }
} // namespace

TEST(TextureTest, PainterRunsOnlyWhenThePixelsAreReadAndOnceForEachNewPicture) {
    int painted = 0;
    Texture t(2, 2, Texture::Format::Rgba8, [&] { ++painted; return filled(7); });
    const auto first = t.revision();
    EXPECT_EQ(painted, 0) << "nothing read yet, nothing painted";
    EXPECT_EQ(t.pixels(), filled(7));
    EXPECT_EQ(t.pixels(), filled(7));
    EXPECT_EQ(painted, 1);

    // The new painter replaces a picture that was already painted, so the next read must paint
    // again.
    t.setPainter([&] { ++painted; return filled(9); });
    EXPECT_GT(t.revision(), first) << "marked for upload before it is painted";
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(t.pixels(), filled(9));
    EXPECT_EQ(painted, 2);

    // Pixels set after a painter was asked for win over it: they are the newer picture.
    t.setPainter([&] { ++painted; return filled(1); });
    t.setPixels(filled(3));
    EXPECT_EQ(t.pixels(), filled(3));
    EXPECT_EQ(painted, 2);
}

TEST(TextureTest, PaintedPixelsOfTheWrongSizeAreRefused) {
    // Three bytes instead of 16; the painter has not run yet, so the error comes at pixels().
    Texture t(2, 2, Texture::Format::Rgba8, [] { return std::vector<std::uint8_t>(3); });
    EXPECT_THROW(t.pixels(), std::invalid_argument);
}
