/*
 * Derives a world-space bounding sphere from the mesh bounds and the transform, and starts colour
 * tweens.
 */
#include "platform/render/MeshRenderer.hpp"
#include "platform/animation/Tween.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

Vec3 MeshRenderer::worldCenter() const {
    if (!mesh) return transform().position();
    return transform().transformPoint((mesh->boundsMin() + mesh->boundsMax()) * 0.5f);
}

float MeshRenderer::worldRadius() const {
    if (!mesh) return 0;
    Vec3 s = glm::abs(transform().lossyScale());
    // The largest axis scale keeps the sphere enclosing the mesh under uneven scaling: scale (1,
    // -3, 2) triples the radius.
    return mesh->boundingRadius() * std::max({s.x, s.y, s.z});
}

TweenHandle MeshRenderer::tweenColor(const Vec4& target, float duration) {
    Ref<MeshRenderer> self = this;
    return Tween::color(
        gameObject(), [self] { return self ? self->material.color : Vec4(0.0f); },
        [self](Vec4 c) { if (self) self->material.color = c; }, target, duration);
}
