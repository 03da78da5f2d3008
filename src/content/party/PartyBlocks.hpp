#pragma once
#include <string>
#include "platform/core/Math.hpp"

class GameObject;
class Scene;
class Transform;

/// Building blocks the ball and door levels lay out of: coloured boxes and posts, solid or
/// only seen.
namespace PartyBlocks {
/// A box of full size `size` centred at `center` (world, or local to `parent`), turned by
/// `yaw` degrees; `solid` gives it a matching collider.
GameObject& box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size, const Vec4& color,
                bool solid, Transform* parent = nullptr, float yaw = 0);
/// An upright post of that radius and height standing on `foot`, seen only.
GameObject& post(Scene& scene, const std::string& name, const Vec3& foot, float radius, float height,
                 const Vec4& color, Transform* parent = nullptr);
/// The arch over the finish: two posts and a chequered beam, with a chequered line
/// across a road of that width centred at `center` (on the road surface).
void finishArch(Scene& scene, const Vec3& center, float width);
} // namespace PartyBlocks
