#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Transform.hpp"

Vec3 MeshRenderer::worldCenter() const {
    if (!mesh) return transform().position();
    return transform().transformPoint((mesh->boundsMin() + mesh->boundsMax()) * 0.5f);
}

float MeshRenderer::worldRadius() const {
    if (!mesh) return 0;
    Vec3 s = glm::abs(transform().lossyScale());
    return mesh->boundingRadius() * std::max({s.x, s.y, s.z});
}
