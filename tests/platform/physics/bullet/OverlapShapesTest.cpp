/*
 * Compares the hand-written gap and distance functions of OverlapShapes with slower references
 * over many random cases. Box and triangle gaps are held against Bullet's GJK distance through one
 * shared checker, which each test feeds with its own draws. The segment distance is held against
 * dense sampling along the segment.
 */
#include <gtest/gtest.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>
#include <functional>
#include <random>
#include "platform/physics/bullet/OverlapShapes.hpp"

namespace {
/// Distance between two convex shapes without margins, 0 when they overlap.
btScalar distance(const btConvexShape& a, const btConvexShape& b, const btTransform& bInA) {
    // The solver returns false when it finds no separation, and that case is reported as 0.
    btGjkEpaSolver2::sResults r;
    return btGjkEpaSolver2::Distance(&a, btTransform::getIdentity(), &b, bInA, bInA.getOrigin(), r) ? r.distance : 0;
}

struct Draws {
    // The fixed seed repeats the same draws on each run, so a reported case number can be found
    // again.
    std::mt19937 rng{7};
    btScalar uniform(btScalar lo, btScalar hi) { return std::uniform_real_distribution<btScalar>(lo, hi)(rng); }
    // Each coordinate is drawn separately, so the points fill a cube of half width r, not a ball.
    btVector3 point(btScalar r) { return {uniform(-r, r), uniform(-r, r), uniform(-r, r)}; }
    btVector3 half() { return {uniform(0.05f, 1), uniform(0.05f, 1), uniform(0.05f, 1)}; }
};

/// Over random cases: the gap never exceeds the exact distance, is 0 or less exactly when the
/// shapes overlap, and once past `enough` (where the search may stop) the shapes are apart.
void checkAgainstDistance(const std::function<void(Draws&, btScalar& gap, btScalar& early, btScalar& exact)>& draw) {
    // kEnough must match the 0.01f that the callers pass for the early gap.
    constexpr btScalar kEnough = 0.01f, kTolerance = 1e-4f;
    Draws draws;
    int overlapping = 0, near = 0, apart = 0;
    for (int i = 0; i < 3000; ++i) {
        btScalar gap, early, exact;
        draw(draws, gap, early, exact);
        // The gap may fall short of the true distance but must not exceed it, or shapes could be
        // called further apart than they are.
        EXPECT_LE(gap, exact + kTolerance) << "case " << i;
        if (exact <= 0) { EXPECT_LE(gap, kTolerance) << "case " << i; }
        if (exact > kTolerance) { EXPECT_GT(gap, 0) << "case " << i; }
        // An early stop may return a smaller value than the full search, but once it passes 0.01
        // the true distance must do so too.
        if (early > kEnough) { EXPECT_GT(exact, kEnough - kTolerance) << "case " << i; }
        (exact <= 0 ? overlapping : exact <= 3 * kEnough ? near : apart)++;
    }
    // These minimums make sure the random draws really reach each kind of case; otherwise the
    // checks above could pass without testing much.
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(near, 30);
    EXPECT_GT(apart, 300);
}
} // namespace

TEST(OverlapShapesTest, BoxesGapAgreesWithTheirDistance) {
    checkAgainstDistance([](Draws& d, btScalar& gap, btScalar& early, btScalar& exact) {
        const btVector3 ha = d.half(), hb = d.half();
        const btTransform bInA(btQuaternion(d.point(1).normalized(), d.uniform(0, SIMD_2_PI)), d.point(2.2f));
        btBoxShape a(ha), b(hb);
        // Bullet's box keeps its margin inside the half extents, so without a zero margin the
        // reference would measure a smaller box than ha describes.
        a.setMargin(0);
        b.setMargin(0);
        exact = distance(a, b, bInA);
        // The huge limit keeps the search from stopping early; the next call uses the small one.
        gap = OverlapShapes::boxesGap(ha, hb, bInA, BT_LARGE_FLOAT);
        early = OverlapShapes::boxesGap(ha, hb, bInA, 0.01f);
    });
}

TEST(OverlapShapesTest, BoxTriangleGapAgreesWithTheirDistance) {
    int flat = 0;
    checkAgainstDistance([&](Draws& d, btScalar& gap, btScalar& early, btScalar& exact) {
        const btVector3 half = d.half();
        const btVector3 centre = d.point(1.8f);
        btVector3 v[3] = {centre + d.point(1), centre + d.point(1), centre + d.point(1)};
        // Every tenth triangle gets the midpoint of its first edge as third corner and so
        // collapses to a segment with no usable normal.
        if (++flat % 10 == 0) v[2] = v[0] + (v[1] - v[0]) * 0.5f; // no face of its own
        btBoxShape box(half);
        box.setMargin(0);
        btTriangleShape triangle(v[0], v[1], v[2]);
        triangle.setMargin(0);
        // The triangle is already given in the box's frame, so no transform is needed.
        exact = distance(box, triangle, btTransform::getIdentity());
        gap = OverlapShapes::boxTriangleGap(half, v, BT_LARGE_FLOAT);
        early = OverlapShapes::boxTriangleGap(half, v, 0.01f);
    });
}

TEST(OverlapShapesTest, SegmentBoxDistanceIsTheNearestOfItsPoints) {
    Draws d;
    auto pointDistance = [](const btVector3& half, const btVector3& p) {
        // How far the point sticks out past the box on each axis, or 0 within it. For half sizes
        // of 1 the point {2, 0.5, 1} gives {1, 0, 0} and a distance of 1.
        return btVector3(std::max(std::abs(p.x()) - half.x(), btScalar(0)), std::max(std::abs(p.y()) - half.y(), btScalar(0)),
                         std::max(std::abs(p.z()) - half.z(), btScalar(0)))
            .length();
    };
    for (int i = 0; i < 1000; ++i) {
        const btVector3 half = d.half();
        const btVector3 a = d.point(2), b = i % 7 == 0 ? a : d.point(2); // some a single point
        btScalar nearest = BT_LARGE_FLOAT;
        // The longest segment is about 6.93, so samples lie at most 0.0018 apart and the nearest
        // one is off by less than the 0.002 allowed.
        for (int k = 0; k <= 4000; ++k) nearest = std::min(nearest, pointDistance(half, a + (b - a) * (k / 4000.0f)));
        EXPECT_NEAR(OverlapShapes::segmentBoxDistance(half, a, b), nearest, 2e-3f) << "case " << i;
    }
}
