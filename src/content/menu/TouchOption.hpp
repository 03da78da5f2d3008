#pragma once
#include "platform/core/Math.hpp"

class Button;
class Scene;
class Transform;

/// The options page's "Touch buttons" row: a menu button that reads "Touch buttons: On"
/// or "…: Off" and switches whether races show the on-screen touch buttons.
namespace TouchOption {
inline const Vec2 Extent{360, 58};
/// Builds it under `parent`, placed as MenuStyle places a button; it is named "Btn_TouchButtons".
Button& build(Scene& scene, Transform& parent, Vec2 anchor, Vec2 position, Vec2 extent = Extent);
} // namespace TouchOption
