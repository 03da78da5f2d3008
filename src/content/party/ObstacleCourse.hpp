#pragma once

class Scene;

/// The obstacle course party level: a running character from the start pad to the finish
/// arch past sweepers, falling tiles, pendulums, a spinning bar, rising walls and a slide,
/// with checkpoints between the sections and a kill zone below.
namespace ObstacleCourse {
inline constexpr const char* kName = "ObstacleCourse";
/// The scene recipe.
void build(Scene& scene);
} // namespace ObstacleCourse
