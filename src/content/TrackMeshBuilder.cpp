/*
 * Samples the smoothed centre line once in the constructor, together with a sideways unit vector
 * and a deck flag for each sample, and then builds meshes from those arrays. Road and walls both
 * place their points through across(), so equal offsets meet exactly, banking included. Sections
 * run from one sample to the next and wrap at the end of the loop, which lets callers ask for any
 * run of it. Every quad goes through face(), which settles the winding from a wanted direction.
 */
#include "content/TrackMeshBuilder.hpp"
#include "content/TrackCrossings.hpp"
#include "platform/render/RoadRibbon.hpp"

namespace {
const Vec4 kKerbRed{0.8f, 0.12f, 0.1f, 1}, kKerbWhite{0.94f, 0.94f, 0.92f, 1};
const Vec4 kShoulder{0.42f, 0.46f, 0.36f, 1};
const Vec4 kWallRed{0.78f, 0.16f, 0.14f, 1}, kWallWhite{0.92f, 0.92f, 0.9f, 1}, kWallOuter{0.45f, 0.45f, 0.47f, 1};
const Vec4 kDeck{0.55f, 0.55f, 0.53f, 1};
constexpr int kKerbBand = 2; // samples per kerb colour band
constexpr int kWallBand = 4;

/// A quad of its own four vertices, wound so that its front faces `outward`.
void face(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color, const Vec3& outward) {
    unsigned i0 = m.vertex(a, {0, 0}, color), i1 = m.vertex(b, {0, 1}, color);
    unsigned i2 = m.vertex(c, {1, 1}, color), i3 = m.vertex(d, {1, 0}, color);
    // The cross product is the normal of the first triangle in the given order; if it points away
    // from `outward`, the order is reversed. For a = (0,0,0), b = (0,0,1), c = (1,0,1) it is
    // (0,1,0), so an upward face keeps its order.
    if (glm::dot(glm::cross(b - a, c - a), outward) >= 0)
        m.quad(i0, i1, i2, i3);
    else
        m.quad(i0, i3, i2, i1);
}
} // namespace

TrackMeshBuilder::TrackMeshBuilder(const TrackData& track, int perSegment)
    : line_(RoadRibbon::centreLine(track.waypoints, perSegment)), per_(perSegment) {
    const int n = sampleCount();
    const int waypoints = static_cast<int>(track.waypoints.size());
    across_.resize(n);
    for (int i = 0; i < n; ++i) {
        // Taken between the two neighbours, so the sideways direction at a bend is shared by the
        // sections on both sides and they join without a gap. Height is dropped so that a slope
        // does not affect it.
        Vec3 tangent = line_[(i + 1) % n] - line_[(i + n - 1) % n];
        tangent.y = 0;
        Vec3 r = glm::cross(Math::Up, Math::normalized(tangent));
        // Neighbours that coincide seen from above leave no direction to cross with; a fixed one
        // stands in so that no invalid numbers reach the mesh.
        r = glm::length(r) > 1e-6f ? glm::normalize(r) : Math::Right;
        // The bank eases from one waypoint's value to the next (smoothstep), so a banked
        // bend rolls in without a kink at its first waypoint.
        const int w = i / per_;
        // With 4 samples per segment, sample 5 is a quarter past waypoint 1: f = 0.25 and ease =
        // 0.156, so a bank going from 0 to 20 degrees stands at about 3.1.
        const float f = static_cast<float>(i % per_) / static_cast<float>(per_), ease = f * f * (3 - 2 * f);
        const float bank = glm::radians(Math::lerp(track.bankAt(w), track.bankAt((w + 1) % waypoints), ease));
        // A positive bank raises the right side and lowers the left by as much; the centre line
        // keeps its height.
        across_[i] = r * std::cos(bank) + Math::Up * std::sin(bank);
    }
    const TrackCrossings crossings(line_, track.halfFootprint());
    deck_.resize(n);
    for (int i = 0; i < n; ++i) deck_[i] = crossings.over(i);
}

// Looks at the centre line only, so the low side of a banked road can lie below the result. An
// empty line gives 0.
float TrackMeshBuilder::lowestY() const {
    float y = line_.empty() ? 0.0f : line_[0].y;
    for (const Vec3& p : line_) y = std::min(y, p.y);
    return y;
}

std::shared_ptr<Mesh> TrackMeshBuilder::road(int firstSample, int count, float halfWidth, float kerbWidth,
                                             float shoulder, const Vec4& color) const {
    auto m = std::make_shared<Mesh>();
    const int n = sampleCount();
    const float kerbHeight = 0.03f;
    // Each step builds the section from sample i to the next, so `count` sections end on the
    // sample where the following piece begins. The test on n guards the modulo.
    for (int k = 0; k < count && n > 0; ++k) {
        const int i = (firstSample + k) % n, j = (i + 1) % n;
        auto at = [&](int s, float offset, float rise = 0) { return across(s, offset) + Vec3{0, rise, 0}; };
        face(*m, at(i, -halfWidth), at(j, -halfWidth), at(j, halfWidth), at(i, halfWidth), color, Math::Up);
        // Uses the sample's place on the loop and not k, so the colour bands run on from one piece
        // to the next.
        const Vec4& kerb = ((firstSample + k) / kKerbBand) % 2 == 0 ? kKerbRed : kKerbWhite;
        // Without a kerb the shoulder must start level with the road edge, or a 0.03 step would
        // open between them.
        const float lift = kerbWidth > 0 ? kerbHeight : 0.0f;
        const float out = halfWidth + kerbWidth, edge = out + shoulder;
        if (kerbWidth > 0) {
            face(*m, at(i, halfWidth), at(j, halfWidth), at(j, out, lift), at(i, out, lift), kerb, Math::Up);
            face(*m, at(i, -out, lift), at(j, -out, lift), at(j, -halfWidth), at(i, -halfWidth), kerb, Math::Up);
        }
        if (shoulder > 0) {
            face(*m, at(i, out, lift), at(j, out, lift), at(j, edge, lift), at(i, edge, lift), kShoulder, Math::Up);
            face(*m, at(i, -edge, lift), at(j, -edge, lift), at(j, -out, lift), at(i, -out, lift), kShoulder, Math::Up);
        }
        // One end on a deck is enough, so the slab reaches one sample beyond the deck at both
        // ends, where wall() puts the closing face.
        if (onDeck(i) || onDeck(j)) {
            const float under = -kDeckThickness;
            face(*m, at(i, -edge, under), at(i, edge, under), at(j, edge, under), at(j, -edge, under), kDeck, -Math::Up);
        }
    }
    m->changed();
    return m;
}

std::shared_ptr<Mesh> TrackMeshBuilder::wall(int side, float offset, float thickness, float height, float groundY,
                                             int firstSample, int count) const {
    auto m = std::make_shared<Mesh>();
    const int n = sampleCount();
    const float s = side >= 0 ? 1.0f : -1.0f;
    // Off a deck the skirt goes a little below the ground, so no slit shows under the wall. On a
    // deck it stops at the slab's underside and leaves the road beneath open.
    auto bottom = [&](int i, const Vec3& top) {
        return Vec3{top.x, onDeck(i) ? top.y - kDeckThickness : groundY - 0.05f, top.z};
    };
    for (int k = 0; k < count && n > 0; ++k) {
        const int i = (firstSample + k) % n, j = (i + 1) % n;
        const Vec3 up{0, height, 0};
        const Vec3 inA = across(i, s * offset), inB = across(j, s * offset);
        const Vec3 outA = across(i, s * (offset + thickness)), outB = across(j, s * (offset + thickness));
        // Horizontal direction from the wall to the centre line. It orients the inner face and,
        // negated, the outer one, so the same code serves both sides.
        const Vec3 inward = Math::normalized(Vec3{line_[i].x - inA.x, 0, line_[i].z - inA.z});
        const Vec4& band = (i / kWallBand) % 2 == 0 ? kWallRed : kWallWhite;
        face(*m, bottom(i, inA), bottom(j, inB), inB + up, inA + up, band, inward);
        face(*m, inA + up, inB + up, outB + up, outA + up, band, Math::Up);
        face(*m, outA + up, outB + up, bottom(j, outB), bottom(i, outA), kWallOuter, -inward);
        // Where a deck begins or ends, the raised road beside it is closed by an end face.
        if (side > 0 && onDeck(i) != onDeck(j)) {
            // The sample just off the deck, where the slab's underside stops. The face spans the
            // full width from below the ground to that underside and looks towards the deck;
            // building it for the right wall alone avoids a duplicate.
            const int end = onDeck(i) ? j : i;
            const float edge = offset + thickness, top = line_[end].y - kDeckThickness;
            const Vec3 l = across(end, -edge), r = across(end, edge);
            const Vec3 along = Math::normalized(line_[onDeck(i) ? i : j] - line_[end]);
            face(*m, Vec3{l.x, groundY - 0.05f, l.z}, Vec3{r.x, groundY - 0.05f, r.z}, Vec3{r.x, top, r.z},
                 Vec3{l.x, top, l.z}, kWallOuter, along);
        }
    }
    m->changed();
    return m;
}

std::shared_ptr<Mesh> TrackMeshBuilder::startLine(const Vec3& centre, const Vec3& forward, float width, float depth) {
    auto m = std::make_shared<Mesh>();
    Vec3 fwd = Math::normalized(Vec3{forward.x, 0, forward.z});
    // A normalized vector has length 1 unless there was nothing to normalize, so 0.5 separates the
    // two cases. A vertical `forward` ends up here.
    if (glm::length(fwd) < 0.5f) fwd = Math::Forward;
    const Vec3 right = glm::cross(Math::Up, fwd);
    // Picks columns about as wide as a row is deep. Width 4 and depth 0.3 give 26 columns of 0.154
    // against rows of 0.15.
    const int columns = std::max(2, static_cast<int>(width / (depth * 0.5f)));
    const float cw = width / static_cast<float>(columns), rh = depth * 0.5f;
    // The near left corner of the band. The small rise keeps the paint from flickering against a
    // flat road, and makes it sort above that road in TrackPicture.
    const Vec3 origin = centre - right * (width * 0.5f) - fwd * (depth * 0.5f) + Vec3{0, 0.006f, 0};
    const Vec4 black{0.08f, 0.08f, 0.08f, 1}, white{0.95f, 0.95f, 0.95f, 1};
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < columns; ++c) {
            Vec3 a = origin + right * (cw * c) + fwd * (rh * row);
            face(*m, a, a + fwd * rh, a + fwd * rh + right * cw, a + right * cw, (row + c) % 2 ? black : white, Math::Up);
        }
    m->changed();
    return m;
}
