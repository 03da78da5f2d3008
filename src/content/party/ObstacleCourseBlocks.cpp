#include "content/party/ObstacleCourseParts.hpp"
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

GameObject& floor(Scene& scene, const std::string& name, float top, float width, float zFrom, float zTo, Vec4 color) {
    constexpr float thickness = 1;
    return block(scene, nullptr, name, {0, top - thickness / 2, (zFrom + zTo) / 2}, {width, thickness, zTo - zFrom}, color);
}

} // namespace ObstacleCourseParts
