#pragma once
#include <memory>
#include <vector>
#include "platform/Math.hpp"
#include "platform/Mesh.hpp"

/// Builds the meshes of a track along its smoothed centre line: road pieces with their
/// kerbs, the two side walls and the chequered start line. Samples are indexed along the
/// loop; sample k·perSegment lies on waypoint k.
class TrackMeshBuilder {
public:
    TrackMeshBuilder(const std::vector<Vec3>& waypoints, int perSegment);

    int sampleCount() const { return static_cast<int>(line_.size()); }
    int perSegment() const { return per_; }
    float lowestY() const;

    /// The road surface from a sample over `count` samples (wrapping), `halfWidth` each side,
    /// then kerbs of `kerbWidth` rising at their outer edge, then a flat shoulder out to the wall.
    std::shared_ptr<Mesh> road(int firstSample, int count, float halfWidth, float kerbWidth, float shoulder,
                               const Vec4& color) const;
    /// A wall on one side (+1 right, −1 left) from a sample over `count` samples: inner face at
    /// `offset` from the centre, `thickness` thick, `height` above the road, skirted down to `groundY`.
    std::shared_ptr<Mesh> wall(int side, float offset, float thickness, float height, float groundY, int firstSample,
                               int count) const;
    /// A chequered band across the road at `centre`, facing along `forward`.
    static std::shared_ptr<Mesh> startLine(const Vec3& centre, const Vec3& forward, float width, float depth);

private:
    std::vector<Vec3> line_;
    std::vector<Vec3> right_;
    int per_;
};
