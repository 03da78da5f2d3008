#pragma once

class Scene;

/// The strip that tells the player when their settings and records cannot be kept; made
/// once, in the scene a windowed run starts in, and kept across scene loads. Adding it to a
/// scene that has it already does nothing.
namespace StoreNoticeOverlay {
void add(Scene& scene);
}
