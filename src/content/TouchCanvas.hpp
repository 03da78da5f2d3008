#pragma once

class GameObject;
class Scene;

/// "Canvas_MobileButtons" of a race scene: on-screen buttons that drive player 1 by mouse
/// or touch (steer left and right, accelerate, brake, respawn) and one that pauses. Shown
/// when the touch-buttons setting is on, hidden while the pause menu is up and at the end
/// of the race. Build it after the rest of the race scene: it wires itself to
/// "Check_GamepadInputs", "Game_Manager" and the pause page's "Btn_Resume".
class TouchCanvas {
public:
    static GameObject& build(Scene& scene);
};
