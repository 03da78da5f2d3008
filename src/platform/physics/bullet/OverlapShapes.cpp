#include "platform/physics/bullet/OverlapShapes.hpp"
#include <algorithm>
#include <cmath>

namespace {
/// Half the extent along `axis` of an origin-centred box of half extents `h` and axes `boxAxes`.
btScalar radius(const btVector3& h, const btVector3* boxAxes, const btVector3& axis) {
    return h.x() * std::abs(axis.dot(boxAxes[0])) + h.y() * std::abs(axis.dot(boxAxes[1])) +
           h.z() * std::abs(axis.dot(boxAxes[2]));
}

/// The cross product of nearly parallel directions (of squared lengths multiplying to
/// `scale2`) is too short to be an axis that rounding leaves alone; the face axes cover that
/// case.
bool usable(const btVector3& axis, btScalar scale2) { return axis.length2() > btScalar(1e-6) * scale2; }

const btVector3 kFrame[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};

/// Keeps the largest gap seen, in units of length.
struct Gap {
    btScalar enough;
    btScalar largest = -BT_LARGE_FLOAT;
    /// Records `gap` measured along `axis` (of any length); true once beyond `enough`.
    bool beyond(btScalar gap, const btVector3& axis) {
        largest = std::max(largest, gap / axis.length());
        return largest > enough;
    }
};
} // namespace

namespace OverlapShapes {

btScalar boxesGap(const btVector3& ha, const btVector3& hb, const btTransform& bInA, btScalar enough) {
    const btMatrix3x3& r = bInA.getBasis();
    const btVector3 bAxes[3] = {r.getColumn(0), r.getColumn(1), r.getColumn(2)};
    const btVector3& t = bInA.getOrigin();
    Gap gap{enough};
    auto beyond = [&](const btVector3& axis) {
        return gap.beyond(std::abs(axis.dot(t)) - radius(ha, kFrame, axis) - radius(hb, bAxes, axis), axis);
    };
    for (int i = 0; i < 3; ++i)
        if (beyond(kFrame[i]) || beyond(bAxes[i])) return gap.largest;
    for (const btVector3& a : kFrame)
        for (const btVector3& b : bAxes)
            if (const btVector3 axis = a.cross(b); usable(axis, 1) && beyond(axis)) return gap.largest;
    return gap.largest;
}

btScalar boxTriangleGap(const btVector3& half, const btVector3* v, btScalar enough) {
    Gap gap{enough};
    auto beyond = [&](const btVector3& axis) {
        const btScalar p0 = axis.dot(v[0]), p1 = axis.dot(v[1]), p2 = axis.dot(v[2]);
        const btScalar reach = radius(half, kFrame, axis);
        return gap.beyond(std::max(std::min({p0, p1, p2}) - reach, -reach - std::max({p0, p1, p2})), axis);
    };
    for (const btVector3& a : kFrame)
        if (beyond(a)) return gap.largest;
    const btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    const btVector3 normal = edges[0].cross(edges[1]);
    if (usable(normal, edges[0].length2() * edges[1].length2()) && beyond(normal)) return gap.largest;
    for (const btVector3& a : kFrame)
        for (const btVector3& e : edges)
            if (const btVector3 axis = a.cross(e); usable(axis, e.length2()) && beyond(axis)) return gap.largest;
    return gap.largest;
}

btScalar segmentBoxDistance(const btVector3& half, const btVector3& a, const btVector3& b) {
    auto at = [&](btScalar t) {
        const btVector3 p = a + (b - a) * t;
        const btVector3 outside(std::max(std::abs(p.x()) - half.x(), btScalar(0)), std::max(std::abs(p.y()) - half.y(), btScalar(0)),
                                std::max(std::abs(p.z()) - half.z(), btScalar(0)));
        return outside.length();
    };
    // The distance to a convex set is convex along a line: a golden-section search finds its
    // least value on the segment.
    constexpr btScalar kGolden = 0.6180339887f;
    btScalar lo = 0, hi = 1;
    btScalar x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    btScalar f1 = at(x1), f2 = at(x2);
    for (int i = 0; i < 30; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = at(x2);
        }
    }
    return std::min({f1, f2, at(0), at(1)});
}

} // namespace OverlapShapes
