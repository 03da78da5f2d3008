/*
 * Gives the mesh's bounding sphere in world space, or radius 0 at the object's position without a
 * mesh.
 */
#include "platform/MeshRenderer.hpp"
#include "platform/Transform.hpp"

Vec3 MeshRenderer::worldCenter() const {
    if (!mesh) return transform().position();
    return transform().transformPoint((mesh->boundsMin() + mesh->boundsMax()) * 0.5f);
}

float MeshRenderer::worldRadius() const {
    if (!mesh) return 0;
    Vec3 s = glm::abs(transform().lossyScale());
    // The largest axis keeps the sphere big enough under uneven scaling: scales 1, 2 and -3 triple
    // the radius.
    return mesh->boundingRadius() * std::max({s.x, s.y, s.z});
}
