#pragma once
#include <memory>
#include <vector>
#include "platform/render/Mesh.hpp"

/// A closed road surface with kerbs, swept along a smooth loop through control points.
/// The mesh's vertices and indices double as the road's MeshCollider triangles.
struct RoadRibbonSettings {
    std::vector<Vec3> points;   ///< control points of the loop, in driving order (at least 3)
    float width = 12;           ///< drivable surface, edge to edge (units)
    float kerbWidth = 1;        ///< each side, outside the surface (units); 0 for none
    float kerbHeight = 0.08f;   ///< rise of the kerb's outer edge above the surface (units)
    float kerbStripe = 2;       ///< length of one kerb colour band (units)
    int samplesPerSegment = 8;  ///< smoothness: samples between two control points
    float uvPerUnit = 0.1f;     ///< texture repeats along the road per unit of length
    Vec4 roadColor{1, 1, 1, 1};
    Vec4 kerbColorA{0.85f, 0.1f, 0.1f, 1};
    Vec4 kerbColorB{0.95f, 0.95f, 0.95f, 1};
};

class RoadRibbon {
public:
    /// The surface and kerb triangles (vertex colours carry the road and kerb colours).
    /// Fewer than three points give an empty mesh.
    static std::shared_ptr<Mesh> build(const RoadRibbonSettings& settings);
    /// Centre line of the loop: a closed Catmull-Rom curve through every control point,
    /// `samplesPerSegment` samples per segment, starting at the first point.
    static std::vector<Vec3> centreLine(const std::vector<Vec3>& points, int samplesPerSegment);
};
