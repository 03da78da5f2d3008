#pragma once
#include <functional>

class GameObject;
class Scene;
class Transform;

/// The input remapping page, one column per player: a "Keyboard" / "Gamepad" switch,
/// nine rows in action order (label, rebind button showing the binding), a message line;
/// under them "Restore defaults" and "Back". The page object carries SetupInputs, which
/// needs the scene's "EventSystem". Built hidden (a CanvasGroup) under `parent`, so the
/// menu and a race's pause pages can both hold it; `back` runs when Back is pressed,
/// after the page has given up any wait.
namespace ControlsPage {
GameObject& build(Scene& scene, Transform& parent, std::function<void()> back);
}
