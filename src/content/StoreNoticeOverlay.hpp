#pragma once

class Scene;

/// The strip that tells the player when their settings and records cannot be kept; made
/// once, in the first scene, and kept across scene loads.
namespace StoreNoticeOverlay {
void add(Scene& scene);
}
