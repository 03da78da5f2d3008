#pragma once
#include <memory>
#include <vector>
#include "data/TrackData.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Mesh.hpp"

/// Builds the meshes of a track along its smoothed centre line: road pieces with their
/// kerbs (tilted by the track's banking, with a deck slab where the road passes over
/// itself), the two side walls and the chequered start line. Samples are indexed along
/// the loop; sample k·perSegment lies on waypoint k.
class TrackMeshBuilder {
public:
    /// Thickness of a bridge deck under the road surface.
    static constexpr float kDeckThickness = 0.15f;

    TrackMeshBuilder(const TrackData& track, int perSegment);

    int sampleCount() const { return static_cast<int>(line_.size()); }
    int perSegment() const { return per_; }
    float lowestY() const;
    /// Sample i lies on a bridge deck over another stretch of the road.
    bool onDeck(int i) const { return deck_[static_cast<std::size_t>(i)]; }

    /// The road surface from a sample over `count` samples (wrapping), `halfWidth` each side,
    /// then kerbs of `kerbWidth` rising at their outer edge, then a flat shoulder out to the wall.
    std::shared_ptr<Mesh> road(int firstSample, int count, float halfWidth, float kerbWidth, float shoulder,
                               const Vec4& color) const;
    /// A wall on one side (+1 right, −1 left) from a sample over `count` samples: inner face at
    /// `offset` from the centre, `thickness` thick, `height` above the road, skirted down to
    /// `groundY` (on a deck only down to the deck's underside). The right wall also closes the
    /// ends of raised stretches where a deck begins.
    std::shared_ptr<Mesh> wall(int side, float offset, float thickness, float height, float groundY, int firstSample,
                               int count) const;
    /// A chequered band across the road at `centre`, facing along `forward`.
    static std::shared_ptr<Mesh> startLine(const Vec3& centre, const Vec3& forward, float width, float depth);

private:
    /// Point at `offset` across the (banked) road from sample i.
    Vec3 across(int i, float offset) const { return line_[i] + across_[i] * offset; }

    std::vector<Vec3> line_;
    std::vector<Vec3> across_; ///< unit vector to the right across the road surface
    std::vector<bool> deck_;
    int per_;
};
