/*
 * Builds the names under which bindings are stored and reads the pad number out of a binding's
 * value.
 */
#include "input/BindingKey.hpp"
#include "platform/input/KeyCode.hpp"

// Player 1 with "Pad" and "Validate" gives "PP_1_Pad_Validate".
std::string BindingKey::make(int player, std::string_view device, std::string_view action) {
    std::string key = "PP_" + std::to_string(player) + "_";
    key += device;
    key += '_';
    key += action;
    return key;
}

int BindingKey::padOf(std::string_view binding) {
    constexpr std::string_view prefix = "Joystick";
    if (!binding.starts_with(prefix) || binding.size() <= prefix.size()) return 0;
    const int pad = binding[prefix.size()] - '0';
    const std::string_view rest = binding.substr(prefix.size() + 1);
    // Only one digit is read: "Joystick2Button9" gives 2, "JoystickButton3" fails the range and
    // "Joystick12Button0" fails because the rest starts with "2".
    if (pad < 1 || pad > kJoystickPadCount || !(rest.starts_with("Axis") || rest.starts_with("Button"))) return 0;
    return pad;
}
