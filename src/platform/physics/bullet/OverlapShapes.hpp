#pragma once
// Platform-internal: overlap tests for the shapes triggers are made of, by separating axes. A
// trigger pair only asks "touching or not"; for boxes and mesh triangles the axes answer in a
// few hundred operations, where an iterative distance search costs many times more. The axes
// give the exact gap when faces or edges are nearest; near a corner they may see less than
// the distance, so a small gap leaves the answer to the caller.
#include <LinearMath/btTransform.h>

namespace OverlapShapes {
/// The largest gap along the separating axes of box b (half extents `hb`, pose `bInA` in a's
/// frame) and box a (half extents `ha`, centred on that frame and aligned with it): 0 or less
/// when they overlap, never more than their distance. Stops at the first gap beyond `enough`.
btScalar boxesGap(const btVector3& ha, const btVector3& hb, const btTransform& bInA, btScalar enough);
/// The same for a box (centred on the frame of the corners) and a triangle.
btScalar boxTriangleGap(const btVector3& half, const btVector3* corners, btScalar enough);
/// The distance between a box (centred on the frame of the segment) and the segment from `a`
/// to `b`, within a millionth of the segment's length: the core of a capsule.
btScalar segmentBoxDistance(const btVector3& half, const btVector3& a, const btVector3& b);
} // namespace OverlapShapes
