#pragma once
#include "platform/scene/Template.hpp"

class GameObject;
class Scene;

/// The burst effect of the ball levels: a clone of an effect placed like `at`, at a uniform
/// scale, gone after 2 s.
namespace BallBurst {
inline constexpr double kLifetime = 2.0;
/// Nothing for an empty template.
void show(Scene& scene, const Template& effect, const GameObject& at, float scale);
} // namespace BallBurst
