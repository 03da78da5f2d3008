#pragma once

class PadLostPause;
class Scene;

/// The message a race shows while a player's pad is unplugged (PadLostPause), over the
/// whole window whatever the split: a dim cover and a panel in the middle.
namespace PadLostOverlay {
PadLostPause& add(Scene& scene);
}
