/*
 * Translates between key codes, their names and mouse or pad button numbers, all from the one key
 * list in the header. A table indexed by code gives the names, a map built from it on first use
 * gives the way back, and button codes are counted from the start of their block. The
 * static_asserts stop the build when list and arithmetic disagree.
 */
#include "platform/input/KeyCode.hpp"
#include <array>
#include <unordered_map>

namespace {

#define TOYRACER_KEY_NAME(name) #name,
constexpr const char* kNames[] = {"None", TOYRACER_KEY_CODES(TOYRACER_KEY_NAME)};
#undef TOYRACER_KEY_NAME
static_assert(std::size(kNames) == kKeyCodeCount);

constexpr int kFirstMouse = static_cast<int>(KeyCode::Mouse0);
constexpr int kFirstPadButton = static_cast<int>(KeyCode::JoystickButton0);
static_assert(kFirstMouse + kMouseButtonCount == kFirstPadButton);
// The + 1 is the any-pad block, which comes before those of pads 1 to 8.
static_assert(kFirstPadButton + (kJoystickPadCount + 1) * kJoystickButtonCount == kKeyCodeCount);
static_assert(static_cast<int>(KeyCode::Joystick1Button0) == kFirstPadButton + kJoystickButtonCount);

const std::array<KeyCode, kKeyCodeCount - 1>& codes() {
    static const auto all = [] {
        std::array<KeyCode, kKeyCodeCount - 1> a{};
        for (int i = 1; i < kKeyCodeCount; ++i) a[i - 1] = static_cast<KeyCode>(i);
        return a;
    }();
    return all;
}

// The map's keys are views of string literals, so they stay valid as long as it does.
const std::unordered_map<std::string_view, KeyCode>& byName() {
    static const auto map = [] {
        std::unordered_map<std::string_view, KeyCode> m;
        for (KeyCode k : codes()) m.emplace(kNames[static_cast<int>(k)], k);
        // These share their codes with LeftCommand and RightCommand, so both names are found but
        // keyName returns only the Command one.
        m.emplace("LeftWindows", KeyCode::LeftWindows);
        m.emplace("RightWindows", KeyCode::RightWindows);
        return m;
    }();
    return map;
}

} // namespace

const char* keyName(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount ? kNames[i] : kNames[0];
}

KeyCode keyFromName(std::string_view name) {
    auto it = byName().find(name);
    return it == byName().end() ? KeyCode::None : it->second;
}

std::span<const KeyCode> allKeyCodes() { return codes(); }

KeyCode mouseButton(int index) {
    if (index < 0 || index >= kMouseButtonCount) return KeyCode::None;
    return static_cast<KeyCode>(kFirstMouse + index);
}

KeyCode joystickButton(int pad, int button) {
    if (pad < 0 || pad > kJoystickPadCount || button < 0 || button >= kJoystickButtonCount)
        return KeyCode::None;
    // Pad 2, button 3 lies 2 * 20 + 3 = 43 codes after JoystickButton0.
    return static_cast<KeyCode>(kFirstPadButton + pad * kJoystickButtonCount + button);
}
