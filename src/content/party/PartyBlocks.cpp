#include "content/party/PartyBlocks.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

GameObject& PartyBlocks::box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                             const Vec4& color, bool solid, Transform* parent, float yaw) {
    GameObject& g = scene.create(name, parent);
    g.transform.localPosition = center;
    g.transform.localRotation = Math::euler(0, yaw, 0);
    g.add<MeshRenderer>(MeshShapes::box(size), color);
    if (solid) g.add<BoxCollider>()->size = size;
    return g;
}

GameObject& PartyBlocks::post(Scene& scene, const std::string& name, const Vec3& foot, float radius, float height,
                              const Vec4& color, Transform* parent) {
    GameObject& g = scene.create(name, parent);
    g.transform.localPosition = foot + Vec3{0, height * 0.5f, 0};
    g.add<MeshRenderer>(MeshShapes::cylinder(radius, height, 16), color);
    return g;
}

void PartyBlocks::finishArch(Scene& scene, const Vec3& center, float width) {
    GameObject& arch = scene.create("FinishArch");
    arch.transform.localPosition = center;
    const float half = width * 0.5f + 0.3f;
    const Vec4 white{0.97f, 0.97f, 1, 1}, dark{0.12f, 0.12f, 0.16f, 1};
    for (float side : {-half, half}) post(scene, "ArchPost", {side, 0, 0}, 0.18f, 2.4f, {0.98f, 0.3f, 0.45f, 1}, &arch.transform);
    // A chequered beam and a chequered strip on the road, squares of 0.25.
    const int squares = static_cast<int>(2 * half / 0.25f);
    for (int i = 0; i < squares; ++i) {
        const float x = -half + 0.125f + 0.25f * static_cast<float>(i);
        for (int row = 0; row < 2; ++row) {
            const Vec4& c = (i + row) % 2 ? white : dark;
            box(scene, "Beam", {x, 2.3f + 0.25f * static_cast<float>(row), 0}, {0.25f, 0.25f, 0.12f}, c, false, &arch.transform);
            if (std::abs(x) < width * 0.5f)
                box(scene, "Line", {x, 0.005f, -0.125f + 0.25f * static_cast<float>(row)}, {0.25f, 0.01f, 0.25f}, c, false,
                    &arch.transform);
        }
    }
}
