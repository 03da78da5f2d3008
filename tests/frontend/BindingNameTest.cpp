/*
 * Checks the words shown to a player for a stored key, mouse or pad binding. The table pairs each
 * stored string with an action, because a stick axis does not say which way it is pushed: the
 * first axis reads as left or right depending on the action.
 */
#include <gtest/gtest.h>
#include "frontend/BindingName.hpp"
#include "input/BindingKey.hpp"

TEST(BindingName, NamesStoredBindingsInAPlayersWords) {
    struct Case {
        const char* binding;
        int action;
        const char* shown;
    };
    // Pad names hold with or without a pad number, and for either pad. An axis without a known
    // name falls back to its number, and an empty binding to a dash.
    const Case cases[] = {
        {"LeftArrow", BindingKey::Left, "Left arrow"},
        {"H", BindingKey::RespawnAction, "H"},
        {"RightShift", BindingKey::Break, "Right shift"},
        {"Alpha1", BindingKey::Acceleration, "1"},
        {"Keypad7", BindingKey::Acceleration, "Keypad 7"},
        {"F12", BindingKey::Acceleration, "F12"},
        {"Mouse0", BindingKey::Acceleration, "Left mouse button"},
        {"Joystick1Axis1", BindingKey::Left, "Stick left"},
        {"Joystick2Axis1", BindingKey::Right, "Stick right"},
        {"Joystick1Axis6", BindingKey::Acceleration, "Right trigger"},
        {"Joystick1Axis5", BindingKey::Break, "Left trigger"},
        {"Joystick1Axis3", BindingKey::Right, "Right stick right"},
        {"Joystick1Axis9", BindingKey::Acceleration, "Axis 9"},
        {"Joystick1Button16", BindingKey::Validate, "A"},
        {"JoystickButton17", BindingKey::Back, "B"},
        {"Joystick2Button19", BindingKey::RespawnAction, "Y"},
        {"Joystick1Button9", BindingKey::PauseAction, "Start"},
        {"Joystick1Button13", BindingKey::Break, "D-pad down"},
        {"", BindingKey::Other, "-"},
        {"Joystick1Axis", BindingKey::Left, "Joystick 1 axis"}, // no number: not an axis
    };
    for (const Case& c : cases) EXPECT_EQ(BindingName::of(c.binding, c.action), c.shown) << c.binding;
}
