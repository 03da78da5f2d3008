/*
 * Turns a stored binding string into words for the player. of() tries the joystick forms first,
 * axis then button, and hands anything else to keyWords() as a keyboard or mouse key. The action
 * matters only for axes 1 and 3, where it adds the side.
 */
#include "frontend/BindingName.hpp"
#include <cctype>
#include <charconv>
#include "input/BindingKey.hpp"

namespace {
/// The number at the end of `s` after `prefix` (which follows "Joystick" and an optional
/// pad digit), or -1.
int numberAfter(std::string_view s, std::string_view prefix) {
    if (!s.starts_with("Joystick")) return -1;
    s.remove_prefix(8);
    // One pad digit at most is dropped, so "Joystick1Axis3" and "JoystickAxis3" both give 3.
    if (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    if (!s.starts_with(prefix)) return -1;
    s.remove_prefix(prefix.size());
    int n = -1;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The number must run to the end of the string: "Joystick1Button" and "Joystick1Button2x" give
    // -1 and are later read as key names.
    return ec == std::errc() && end == s.data() + s.size() ? n : -1;
}

std::string padButton(int b) {
    static constexpr const char* kNames[] = {"Button 0", "Button 1", "Button 2", "Button 3", "LB",
                                             "RB", "Button 6", "Button 7", "Back", "Start",
                                             "Left stick click", "Right stick click", "D-pad up", "D-pad down",
                                             "D-pad left", "D-pad right", "A", "B", "X", "Y"};
    return b >= 0 && b < 20 ? kNames[b] : "Button " + std::to_string(b);
}

std::string padAxis(int a, int action) {
    // Null for an action other than left or right, which selects the wording for the whole axis.
    const char* side = action == BindingKey::Left ? " left" : action == BindingKey::Right ? " right" : nullptr;
    switch (a) {
    case 1: return side ? std::string("Stick") + side : "Stick left/right";
    case 2: return "Stick up/down";
    case 3: return side ? std::string("Right stick") + side : "Right stick left/right";
    case 4: return "Right stick up/down";
    case 5: return "Left trigger";
    case 6: return "Right trigger";
    default: return "Axis " + std::to_string(a);
    }
}

/// "LeftArrow" → "Left arrow", "Alpha1" → "1", "Keypad7" → "Keypad 7", "Mouse0" → "Left mouse button".
std::string keyWords(std::string_view key) {
    if (key.starts_with("Alpha") && key.size() == 6) return std::string(key.substr(5));
    if (key == "Mouse0") return "Left mouse button";
    if (key == "Mouse1") return "Right mouse button";
    if (key == "Mouse2") return "Middle mouse button";
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c));
        // The length check keeps short names whole: "F10" has three characters and stays "F10",
        // while "Keypad7" is split.
        const bool digitAfterLetter = std::isdigit(static_cast<unsigned char>(c)) && i > 0 &&
                                      std::isalpha(static_cast<unsigned char>(key[i - 1])) && key.size() > 3;
        if (i > 0 && (upper || digitAfterLetter)) out += ' ';
        out += i > 0 && upper ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    return out;
}
} // namespace

std::string BindingName::of(std::string_view binding, int action) {
    if (binding.empty()) return "-";
    // -1 means the string has another form, so the next test gets its turn.
    if (const int a = numberAfter(binding, "Axis"); a >= 0) return padAxis(a, action);
    if (const int b = numberAfter(binding, "Button"); b >= 0) return padButton(b);
    return keyWords(binding);
}
