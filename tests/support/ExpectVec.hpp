/*
 * Checks vectors axis by axis with non-fatal expectations, so one call reports each axis that is
 * off.
 */
#pragma once
#include <gtest/gtest.h>
#include "platform/core/Math.hpp"

/// Component-wise EXPECT_NEAR for vectors.
inline void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
