#pragma once
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/input/PadEvent.hpp"
#include "platform/input/Pointer.hpp"

/// The raw input of one frame as a backend reports it. The state persists between polls:
/// a backend changes what changed (keys it saw go down or up, axes that moved), except
/// `mouseDelta`, `pointerEvents` and `padEvents`, which the input layer empties before
/// every poll.
struct InputState {
    static constexpr int kPadAxes = 10;

    /// Held keys, indexed by KeyCode. A backend sets pad-specific buttons
    /// ("Joystick1Button16"); the input layer derives the any-pad ones itself.
    std::bitset<kKeyCodeCount> held;
    /// padAxes[pad - 1][axis - 1], each in −1…1 (triggers 0…1). Axis 1 is the left stick's X
    /// (right positive), axis 2 its Y (down positive, as pads report it), axis 5 the left
    /// trigger, axis 6 the right trigger.
    std::array<std::array<float, kPadAxes>, kJoystickPadCount> padAxes{};
    /// Window pixels, origin at the top-left corner, y down.
    Vec2 mousePosition{0, 0};
    /// Mouse motion since the previous poll, in window pixels (y down).
    Vec2 mouseDelta{0, 0};
    /// Touch changes since the previous poll, oldest first; emptied before every poll.
    std::vector<PointerEvent> pointerEvents;
    /// Names of connected pads, index = pad number − 1; an empty name marks a free slot.
    std::vector<std::string> padNames;
    /// Pads plugged in and out since the previous poll, oldest first. A pad that leaves has
    /// its buttons released and its axes at 0 in the same poll.
    std::vector<PadEvent> padEvents;
    /// Touch screens and pads the system knows of (touches arrive as `pointerEvents`).
    int touchDevices = 0;

    bool isHeld(KeyCode key) const { return held.test(static_cast<std::size_t>(key)); }
    void setHeld(KeyCode key, bool down) { held.set(static_cast<std::size_t>(key), down); }
    /// Pad 1..8, axis 1..10.
    float& padAxis(int pad, int axis) { return padAxes[pad - 1][axis - 1]; }
    float padAxis(int pad, int axis) const { return padAxes[pad - 1][axis - 1]; }
    /// Names pad 1..8 in `padNames` (an empty name frees it), which then ends at the
    /// highest connected pad.
    void setPadName(int pad, std::string name);
    /// Releases every button of pad 1..8 and puts its axes at 0.
    void releasePad(int pad);

    struct PadAxis {
        int pad;  // 1..8
        int axis; // 1..10
    };
    /// Parses "Joystick{pad}Axis{axis}"; nothing for any other name.
    static std::optional<PadAxis> parsePadAxis(std::string_view name);
};

/// Source of raw input, polled once per frame.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    /// Updates `state` with everything that happened since the previous poll.
    virtual void poll(InputState& state) = 0;
};
