/*
 * Parses pad axis names and edits the per-pad parts of the raw state. Parsing eats the name from
 * the front, piece by piece, and succeeds only when nothing is left over. setPadName and
 * releasePad ignore pad numbers out of range, which includes 0, the "any pad" number.
 */
#include "platform/input/InputState.hpp"
#include <charconv>

namespace {

// A positive decimal without leading zeros at the front of `s`; consumes it.
std::optional<int> takeNumber(std::string_view& s) {
    int value = 0;
    if (s.empty() || s.front() < '1' || s.front() > '9') return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Digits that overflow an int, as in "Joystick99999999999Axis1", make the whole name invalid.
    if (ec != std::errc{}) return std::nullopt;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return value;
}

bool takePrefix(std::string_view& s, std::string_view prefix) {
    if (!s.starts_with(prefix)) return false;
    s.remove_prefix(prefix.size());
    return true;
}

} // namespace

std::optional<InputState::PadAxis> InputState::parsePadAxis(std::string_view name) {
    if (!takePrefix(name, "Joystick")) return std::nullopt;
    auto pad = takeNumber(name);
    if (!pad || !takePrefix(name, "Axis")) return std::nullopt;
    auto axis = takeNumber(name);
    if (!axis || !name.empty()) return std::nullopt;
    // takeNumber never yields less than 1, so only the upper limits need checking.
    if (*pad > kJoystickPadCount || *axis > kPadAxes) return std::nullopt;
    return PadAxis{*pad, *axis};
}

void InputState::setPadName(int pad, std::string name) {
    if (pad < 1 || pad > kJoystickPadCount) return;
    const auto index = static_cast<std::size_t>(pad - 1);
    // Naming pad 3 in an empty list makes three entries, the first two empty.
    if (padNames.size() <= index) padNames.resize(index + 1);
    padNames[index] = std::move(name);
    while (!padNames.empty() && padNames.back().empty()) padNames.pop_back();
}

void InputState::releasePad(int pad) {
    if (pad < 1 || pad > kJoystickPadCount) return;
    for (int b = 0; b < kJoystickButtonCount; ++b) setHeld(joystickButton(pad, b), false);
    padAxes[static_cast<std::size_t>(pad - 1)].fill(0.0f);
}
