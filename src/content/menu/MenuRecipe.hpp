#pragma once
#include <vector>
#include "data/TrackData.hpp"

class Scene;

/// The menu scene (build index 1): camera, the page manager "Canvas_MainMenu" with its
/// pages in page-number order, and the event system.
namespace MenuRecipe {
void build(Scene& scene, const std::vector<TrackData>& tracks);
}
