/*
 * Checks two helpers: a smoothing step that is called repeatedly, and the distance from a point to
 * a segment.
 */
#include <gtest/gtest.h>
#include "platform/core/Math.hpp"

TEST(MathTest, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    float x = 0, v = 0;
    float prev = x;
    for (int i = 0; i < 100; ++i) {
        // `v` carries the speed from one call to the next, so it must stay with its `x`. INFINITY
        // leaves the speed uncapped.
        x = Math::smoothDamp(x, 1, v, 0.1f, INFINITY, 0.02f);
        EXPECT_LE(x, 1.0f);
        EXPECT_GE(x, prev) << "moves one way only";
        prev = x;
    }
    EXPECT_NEAR(x, 1, 1e-3f);
    // About smoothTime to get most of the way.
    float y = 0, w = 0;
    // Five steps of 0.02 make 0.1, one smoothTime.
    for (int i = 0; i < 5; ++i) y = Math::smoothDamp(y, 1, w, 0.1f, INFINITY, 0.02f);
    EXPECT_GT(y, 0.4f);
    EXPECT_LT(y, 0.9f);
}

TEST(MathTest, SegmentDistanceMeasuresToTheNearestPointOfTheSegment) {
    const Vec2 a{0, 0}, b{4, 0};
    EXPECT_FLOAT_EQ(Math::segmentDistance({2, 3}, a, b), 3) << "beside the middle";
    // From (7, 4) to the end (4, 0) is 3 across and 4 up, so 5.
    EXPECT_FLOAT_EQ(Math::segmentDistance({7, 4}, a, b), 5) << "past the far end";
    EXPECT_FLOAT_EQ(Math::segmentDistance({-3, -4}, a, b), 5) << "before the near end";
    EXPECT_FLOAT_EQ(Math::segmentDistance({3, 4}, a, a), 5) << "a segment of no length is its point";
}
