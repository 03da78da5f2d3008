/*
 * Checks that the integer range leaves out its upper bound, the float range stays within its
 * bounds, and equal seeds repeat a draw.
 */
#include <gtest/gtest.h>
#include "platform/core/Random.hpp"

TEST(Random, RangesAndSeeding) {
    Random::seed(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(1, 4); // [1, 4)
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        sawMin |= v == 1;
        sawMaxMinusOne |= v == 3;
        float f = Random::range(-2.0f, 2.0f); // [-2, 2]
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
    Random::seed(42);
    int a = Random::range(0, 1000000);
    Random::seed(42);
    EXPECT_EQ(Random::range(0, 1000000), a);
}
