#pragma once
#include <span>
#include "platform/input/KeyCode.hpp"

/// How a pad in SDL's standard controller layout reads in the game's names: button
/// "Joystick{n}Button{b}" and axis "Joystick{n}Axis{a}" for pad n (1-based, in the order
/// pads were connected; a pad that leaves frees its number for the next one).
///
///   button         b     |   axis                      a    range
///   A              16    |   left stick X (right +)    1    −1…1
///   B              17    |   left stick Y (down +)     2    −1…1
///   X              18    |   right stick X (right +)   3    −1…1
///   Y              19    |   right stick Y (down +)    4    −1…1
///   Back           8     |   left trigger              5    0…1 (full press reads 1)
///   Start          9     |   right trigger             6    0…1 (full press reads 1)
///   left shoulder  4     |   d-pad X (right +)         7    −1, 0, 1
///   right shoulder 5     |   d-pad Y (down +)          8    −1, 0, 1
///   left stick     10    |
///   right stick    11    |   The guide button and the extra buttons of some pads
///   d-pad up       12    |   (paddles, touchpad, share) are not mapped.
///   d-pad down     13    |
///   d-pad left     14    |
///   d-pad right    15    |
///
/// Arguments are SDL_GameControllerButton / SDL_GameControllerAxis values, passed as int
/// so this header stays free of SDL.
class PadMapping {
public:
    struct ButtonEntry {
        int sdlButton;
        int button; ///< 0..19
    };
    struct AxisEntry {
        int sdlAxis;
        int axis; ///< 1..10
    };
    static constexpr int kDpadXAxis = 7;
    static constexpr int kDpadYAxis = 8;

    static std::span<const ButtonEntry> buttons();
    static std::span<const AxisEntry> axes();
    /// The game's button number of an SDL button, or −1 when unmapped.
    static int buttonIndex(int sdlButton);
    /// The game's axis number of an SDL axis, or 0 when unmapped.
    static int axisNumber(int sdlAxis);
    /// The key code of an SDL button on pad 1..8; None when unmapped or out of range.
    static KeyCode buttonKey(int pad, int sdlButton);
    /// An SDL axis reading (−32768…32767) in the game's range: sticks −1…1, triggers 0…1.
    static float axisValue(int sdlAxis, int raw);
    /// The d-pad's axis from its two opposite buttons (negative side, positive side).
    static float dpadAxis(bool negativeHeld, bool positiveHeld) {
        return static_cast<float>(positiveHeld) - static_cast<float>(negativeHeld);
    }
};
