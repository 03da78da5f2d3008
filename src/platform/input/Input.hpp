#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/input/InputState.hpp"
#include "platform/input/KeyCode.hpp"

/// What the player is pressing, read by everyone through static queries. One backend
/// writes the raw state once per frame; the queries answer from that frame's snapshot.
///
/// Axes by name:
///   "Horizontal"  LeftArrow/A = −1, RightArrow/D = +1, or the left stick X of any pad
///   "Vertical"    DownArrow/S = −1, UpArrow/W = +1, or the left stick Y of any pad (up +)
///   "Mouse X", "Mouse Y"  mouse motion this frame × kMouseAxisScale (right +, up +)
///   "Joystick{n}Axis{a}"  raw axis a (1–10) of pad n (1–8)
/// Keys of "Horizontal"/"Vertical" are smoothed by getAxis; sticks, mouse and pad axes are
/// not. When keys and sticks disagree the larger magnitude wins. Unknown names read 0.
///
/// Virtual buttons: "Submit" (Return, KeypadEnter, JoystickButton16),
/// "Cancel" (Escape, JoystickButton17), "Jump" (Space, JoystickButton16).
class Input {
public:
    /// Units per second a smoothed axis moves toward its keys' value...
    static constexpr float kSensitivity = 3.0f;
    /// ...and falls back to 0 once they are released.
    static constexpr float kGravity = 3.0f;
    /// Stick deflections below this read 0 in "Horizontal"/"Vertical" (not in raw pad axes).
    static constexpr float kStickDeadZone = 0.19f;
    static constexpr float kMouseAxisScale = 0.1f;

    /// nullptr means no input: every key reads released from the next frame on.
    static void setBackend(InputBackend* backend);
    /// Once per frame at input-poll time: polls the backend, then computes this frame's
    /// down/up edges and advances the smoothed axes by `frameTime` seconds.
    static void beginFrame(double frameTime);
    /// Forgets all state and the backend.
    static void reset();
    /// For the rest of this frame nothing reads as held, down or up and axes read 0;
    /// smoothed axes restart from 0. Keys held now do not go down again next frame.
    static void clearFrame();

    static bool getKey(KeyCode key);
    /// Went down this frame.
    static bool getKeyDown(KeyCode key);
    /// Went up this frame.
    static bool getKeyUp(KeyCode key);
    /// By key name; unknown or empty names are never pressed.
    static bool getKey(std::string_view keyName);
    static bool getKeyDown(std::string_view keyName);
    static bool getKeyUp(std::string_view keyName);
    /// Some key or button is held / went down this frame.
    static bool anyKey();
    static bool anyKeyDown();

    static float getAxis(std::string_view name);
    static float getAxisRaw(std::string_view name);

    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);

    /// Connected pad names, index = pad number − 1.
    static const std::vector<std::string>& getJoystickNames();
    /// Touch devices the backend reported at the last poll; 0 with no backend.
    static int touchDeviceCount();
    /// Window pixels, origin top-left, y down.
    static Vec2 mousePosition();
    /// Touch changes of this frame, oldest first (window pixels, origin top-left, y down).
    static const std::vector<PointerEvent>& pointerEvents();
    /// Pads plugged in or out since the previous frame, oldest first; gathered while the
    /// backend pumps its events and read by everyone during this frame (clearFrame keeps them).
    static const std::vector<PadEvent>& padEvents();
};
