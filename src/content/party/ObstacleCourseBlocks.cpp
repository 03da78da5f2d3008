/*
 * Makes the plain geometry of the obstacle course: boxes whose visible mesh and collider share one
 * size, and thin stripes laid over them. A floor is built from both, the slab first and then the
 * stripes as its children, so they follow the slab if it is moved. Stripe heights are measured
 * from the slab's centre, which is why half the thickness is passed on.
 */
#include "content/party/ObstacleCourseParts.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace ObstacleCourseParts {

GameObject& block(Scene& scene, Transform* parent, const std::string& name, Vec3 center, Vec3 size, Vec4 color,
                  const std::string& tag) {
    GameObject& obj = scene.create(name, parent);
    obj.tag = tag;
    obj.transform.localPosition = center;
    obj.add<MeshRenderer>(MeshShapes::box(size), color);
    obj.add<BoxCollider>()->size = size;
    return obj;
}

void bands(Scene& scene, Transform& surface, float surfaceY, float width, float length, Vec4 color) {
    constexpr float every = 4, depth = 1.2f;
    const auto mesh = MeshShapes::box({width, 0.02f, depth});
    const Vec4 shade{color.r * 0.88f, color.g * 0.88f, color.b * 0.92f, 1};
    // Starts half a step in from one end and stops before a band would overhang the other: length
    // 10 gives bands at -3 and 1, while 5 fails the test against 4.4.
    for (float z = -length / 2 + every / 2; z < length / 2 - depth / 2; z += every) {
        GameObject& band = scene.create("Band", &surface);
        // Half the band's thickness above the surface, so its underside rests there. It has no
        // collider, so the runner never trips on it.
        band.transform.localPosition = {0, surfaceY + 0.01f, z};
        band.add<MeshRenderer>(mesh, shade)->castShadow = false;
    }
}

AudioSource& soundOn(GameObject& obj) {
    auto* source = obj.add<AudioSource>();
    source->playOnAwake = false;
    return *source;
}

GameObject& floor(Scene& scene, const std::string& name, float top, float width, float zFrom, float zTo, Vec4 color) {
    constexpr float thickness = 1;
    GameObject& slab = block(scene, nullptr, name, {0, top - thickness / 2, (zFrom + zTo) / 2}, {width, thickness, zTo - zFrom}, color);
    bands(scene, slab.transform, thickness / 2, width, zTo - zFrom, color);
    return slab;
}

} // namespace ObstacleCourseParts
