#pragma once
#include "platform/core/Math.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/Component.hpp"

/// A dark soft disc on the ground below the object: a cheap stand-in for a real shadow.
/// The ground is found by a ray cast straight down through the physics world; where the
/// ray finds nothing, the disc lies at `groundHeight`. The disc fades as the object rises
/// and vanishes beyond `maxDistance`.
class BlobShadow : public Component {
public:
    float radius = 1;            ///< units, at zero height
    float opacity = 0.55f;       ///< darkness at zero height [0, 1]
    float maxDistance = 8;       ///< height above the ground where the disc has faded out
    float groundHeight = 0;      ///< world y used when no ground is hit
    /// Layers the ray may hit. Hits on the object's own tree and on colliders of its own
    /// rigid body are skipped, so a car's body never catches its shadow.
    int layerMask = Physics::kDefaultRaycastLayers;
    Vec3 offset{0};              ///< local offset of the ray start from the object

    struct Placement {
        bool visible = false;
        Vec3 point{0};           ///< centre of the disc, lifted a hair off the ground
        Vec3 normal{0, 1, 0};
        float radius = 0;
        float alpha = 0;
    };
    /// Where the disc lies now (a ray cast); invisible while a visible shadow-casting mesh
    /// renderer is missing from the object's tree, or while the quality level in force has
    /// blob shadows off (Display::blobShadows()).
    Placement place() const;

private:
    bool hasCaster() const;
};
