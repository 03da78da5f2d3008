/*
 * Makes boxes and upright cylinders, and assembles a finish arch out of them. A collider is given
 * only to a box that asks for one, and the arch asks for none, so it never blocks what passes
 * through. The arch parts are children of one object placed on the road surface, and their
 * positions are relative to it.
 */
#include "content/party/PartyBlocks.hpp"
#include "platform/core/Texture.hpp"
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
    // The cylinder is centred on its object, so it is raised by half its height: a post of 2.4 has
    // its centre 1.2 above the foot.
    g.transform.localPosition = foot + Vec3{0, height * 0.5f, 0};
    g.add<MeshRenderer>(MeshShapes::cylinder(radius, height, 16), color);
    return g;
}

void PartyBlocks::finishArch(Scene& scene, const Vec3& center, float width) {
    GameObject& arch = scene.create("FinishArch");
    arch.transform.localPosition = center;
    // Posts stand outside the road: a width of 8 gives 4.3, and with a radius of 0.18 their inner
    // sides are at 4.12.
    const float half = width * 0.5f + 0.3f;
    const Vec4 white{0.97f, 0.97f, 1, 1}, dark{0.12f, 0.12f, 0.16f, 1};
    for (float side : {-half, half}) post(scene, "ArchPost", {side, 0, 0}, 0.18f, 2.4f, {0.98f, 0.3f, 0.45f, 1}, &arch.transform);
    // A chequered beam and a chequered strip on the road, squares of 0.25, each one box
    // with a checker picture repeated along it.
    auto chequered = [&](const char* name, const Vec3& at, const Vec3& size, float squares) {
        GameObject& g = box(scene, name, at, size, Vec4{1}, false, &arch.transform);
        auto* mr = g.get<MeshRenderer>();
        mr->material.texture = Texture::checker(16, 2, white, dark);
        mr->material.texture->smooth = false;
        mr->material.textureScale = {squares * 0.5f, 1};
        mr->castShadow = false;
    };
    chequered("Beam", {0, 2.42f, 0}, {2 * half, 0.5f, 0.12f}, 2 * half / 0.25f);
    chequered("Line", {0, 0.005f, 0}, {width, 0.01f, 0.5f}, width / 0.25f);
}
