#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/core/Math.hpp"

class Button;
class Camera;
class GameObject;
class Image;
class Scene;
class Text;
class Texture;
class Transform;

/// The party screens' look: the menu's sizes, focus and sounds (MenuStyle) in brighter,
/// saturated colours with rounded shapes, over a sunny toy playground.
namespace PartyStyle {
inline const Vec4 Sky{0.45f, 0.78f, 1, 1};
inline const Vec4 Panel{0.27f, 0.12f, 0.55f, 0.86f};
inline const Vec4 Violet{0.5f, 0.22f, 0.9f, 1};
inline const Vec4 Pink{0.95f, 0.27f, 0.56f, 1};
inline const Vec4 Teal{0.1f, 0.68f, 0.72f, 1};
inline const Vec4 Orange{0.98f, 0.52f, 0.12f, 1};
inline const Vec4 Gold{1, 0.8f, 0.16f, 1};
inline const Vec4 Red{0.9f, 0.16f, 0.18f, 1};
inline const Vec4 Blue{0.16f, 0.42f, 0.95f, 1};

/// A white rounded rectangle of this size (reference pixels) for images to tint.
std::shared_ptr<Texture> rounded(Vec2 extent, float radius);
/// A root canvas on the 1280 × 720 reference, with the scene's event system.
GameObject& canvas(Scene& scene, const std::string& name);
/// A menu button (MenuStyle::button) with rounded corners, `idle` while not focused.
Button& button(Scene& scene, Transform& parent, const std::string& name, const std::string& caption, Vec2 anchor,
               Vec2 position, std::function<void()> onClick, const Vec4& idle = Violet);
/// A rounded panel in `color`; not a pointer target.
Image& panel(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 extent,
             const Vec4& color = Panel);
/// Big white text with a dark shadow, readable over the playground.
Text& title(Scene& scene, Transform& parent, const std::string& name, const std::string& text, float size,
            Vec2 anchor, Vec2 position, Vec2 extent);
/// The hint line at the bottom of a screen, on a dark rounded strip that reads over grass.
void hint(Scene& scene, Transform& parent, const std::string& text, float raise = 0);
/// The playground every party screen stands on: sun, sky, a chequered lawn and toy blocks.
void playground(Scene& scene);
/// A camera named `name` at `position` looking at `target`.
Camera& camera(Scene& scene, const std::string& name, Vec3 position, Vec3 target);
/// A toy car (body, cabin, four wheels) about 1 long, its wheels on the object's origin.
GameObject& toyCar(Scene& scene, Transform* parent, const std::string& name, const Vec4& color);
} // namespace PartyStyle
