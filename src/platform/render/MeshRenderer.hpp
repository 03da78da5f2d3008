#pragma once
#include <memory>
#include "platform/animation/TweenHandle.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/scene/Component.hpp"

/// Draws a (shared) mesh with this object's own material at the object's world transform.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, const Vec4& color) : mesh(std::move(m)) { material.color = color; }

    std::shared_ptr<Mesh> mesh;
    Material material;
    /// A BlobShadow on this object or a parent shows only while at least one visible
    /// renderer below it casts; hidden or non-casting meshes leave no blob.
    bool castShadow = true;

    /// World-space centre and radius enclosing the mesh (for culling).
    Vec3 worldCenter() const;
    float worldRadius() const;

    /// Tweens the material's colour to `target` over `duration` seconds; a renderer removed
    /// before the tween ends leaves it writing nowhere.
    TweenHandle tweenColor(const Vec4& target, float duration);
};
