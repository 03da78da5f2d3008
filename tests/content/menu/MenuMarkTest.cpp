/*
 * Samples single points of the generated menu icons and checks whether they are covered or clear.
 * Points are given on a fixed 128-unit square, so the same coordinates serve for each texture
 * size.
 */
#include <gtest/gtest.h>
#include "content/menu/MenuMark.hpp"
#include "platform/core/Texture.hpp"

namespace {
/// Cover (alpha, 0…255) at a point given on the marks' 128-unit square.
int cover(const Texture& t, float x, float y) {
    // Scales and rounds down: at size 48 the point (64, 27) becomes pixel (24, 10). Coordinates
    // have to stay below 128, or the index leaves the row or the texture.
    const int px = static_cast<int>(x * t.width() / 128), py = static_cast<int>(y * t.height() / 128);
    // Four bytes per pixel, row after row; offset 3 is the alpha.
    return t.pixels()[(static_cast<std::size_t>(py) * t.width() + px) * 4 + 3];
}
} // namespace

TEST(MenuMark, PadlockHasBodyShackleAndAKeyholeOnAClearGround) {
    for (int size : {48, 128}) {
        SCOPED_TRACE(size);
        const auto lock = MenuMark::padlock(size);
        EXPECT_EQ(lock->width(), size);
        EXPECT_EQ(cover(*lock, 2, 2), 0) << "corner";
        EXPECT_EQ(cover(*lock, 40, 100), 255) << "body";
        EXPECT_EQ(cover(*lock, 64, 27), 255) << "top of the shackle";
        EXPECT_EQ(cover(*lock, 64, 40), 0) << "inside the shackle";
        EXPECT_EQ(cover(*lock, 64, 80), 0) << "keyhole";
    }
}

TEST(MenuMark, ArrowsPointTheirWay) {
    const auto right = MenuMark::arrow(64, true), left = MenuMark::arrow(64, false);
    EXPECT_EQ(cover(*right, 40, 64), 255);
    EXPECT_EQ(cover(*right, 98, 64), 255);
    EXPECT_EQ(cover(*right, 98, 30), 0) << "the tip is narrow";
    // The left arrow mirrors the right one, so x = 98 becomes 128 - 98 = 30.
    EXPECT_EQ(cover(*left, 30, 64), 255);
    EXPECT_EQ(cover(*left, 30, 30), 0);
    EXPECT_EQ(cover(*left, 90, 30), 255) << "the wide end on the right";
}
