/*
 * Pins down the key codes both as stored names and as a fixed order of values. The tests turn
 * names into keys and keys into names, and expect the two directions to undo each other. Unknown
 * text and values outside the enumeration must read as KeyCode::None, whose value is 0. The order
 * of the values is checked as well, because a scan that walks the list stops at the first match.
 * The last test covers the helpers that work out a button's code from its numbers.
 */
#include <gtest/gtest.h>
#include <string>
#include "platform/input/KeyCode.hpp"

TEST(KeyCode, EveryCodeRoundTripsThroughItsName) {
    auto all = allKeyCodes();
    // None is left out of the list but counted in kKeyCodeCount, hence the minus one.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kKeyCodeCount - 1));
    for (KeyCode k : all) {
        // None has to be ruled out first: unknown names read as None too, so it would pass the
        // round trip without having a usable name.
        ASSERT_NE(k, KeyCode::None);
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
    EXPECT_STREQ(keyName(KeyCode::None), "None");
    EXPECT_EQ(static_cast<int>(KeyCode::None), 0);
}

TEST(KeyCode, PersistedNamesMapToTheirKeys) {
    // The round trip still holds when a name is respelled, because both directions change
    // together. These literals fix the spelling itself, which saved settings depend on.
    const struct {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"A", KeyCode::A}, {"C", KeyCode::C}, {"D", KeyCode::D}, {"E", KeyCode::E},
        {"F", KeyCode::F}, {"H", KeyCode::H}, {"P", KeyCode::P}, {"S", KeyCode::S},
        {"W", KeyCode::W}, {"Z", KeyCode::Z},
        {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow},
        {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
        {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab}, {"Delete", KeyCode::Delete},
        {"Alpha0", KeyCode::Alpha0}, {"Alpha9", KeyCode::Alpha9},
        {"Keypad0", KeyCode::Keypad0}, {"KeypadEnter", KeyCode::KeypadEnter},
        {"F1", KeyCode::F1}, {"F15", KeyCode::F15},
        {"LeftShift", KeyCode::LeftShift}, {"RightControl", KeyCode::RightControl},
        {"LeftAlt", KeyCode::LeftAlt}, {"LeftCommand", KeyCode::LeftCommand},
        {"Mouse0", KeyCode::Mouse0}, {"Mouse6", KeyCode::Mouse6},
        {"JoystickButton0", KeyCode::JoystickButton0}, {"JoystickButton16", KeyCode::JoystickButton16},
        {"Joystick1Button4", KeyCode::Joystick1Button4}, {"Joystick1Button9", KeyCode::Joystick1Button9},
        {"Joystick1Button16", KeyCode::Joystick1Button16}, {"Joystick1Button17", KeyCode::Joystick1Button17},
        {"Joystick1Button19", KeyCode::Joystick1Button19}, {"Joystick2Button9", KeyCode::Joystick2Button9},
        {"Joystick2Button16", KeyCode::Joystick2Button16}, {"Joystick2Button17", KeyCode::Joystick2Button17},
        {"Joystick2Button19", KeyCode::Joystick2Button19}, {"Joystick8Button19", KeyCode::Joystick8Button19},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
        EXPECT_STREQ(keyName(c.key), c.name);
    }
    // The other desktop's names read as the same keys; the stored name stays the first one.
    EXPECT_EQ(keyFromName("LeftWindows"), KeyCode::LeftCommand);
    EXPECT_EQ(keyFromName("RightWindows"), KeyCode::RightCommand);
}

TEST(KeyCode, UnknownNamesAndValuesReadAsNone) {
    // Matching is case-sensitive and does not trim blanks, and numbers stop at Mouse6, F15, pad 8
    // and button 19. Joystick0Button0 is refused although the helpers accept pad 0, because that
    // pad's names carry no number.
    for (const char* name : {"", "a", "leftarrow", " A", "A ", "Joystick1Axis1", "Joystick9Button0",
                             "Joystick1Button20", "Joystick0Button0", "JoystickButton", "Mouse7",
                             "Mouse", "Alpha10", "F16"})
        EXPECT_EQ(keyFromName(name), KeyCode::None) << '"' << name << '"';
    // These are the values just outside both ends of the range, since valid codes run from 0 to
    // kKeyCodeCount - 1.
    EXPECT_STREQ(keyName(static_cast<KeyCode>(-1)), "None");
    EXPECT_STREQ(keyName(static_cast<KeyCode>(kKeyCodeCount)), "None");
}

// Scans report the first key in enumeration order, so the groups must come in a fixed order.
TEST(KeyCode, EnumerationOrderIsKeyboardMouseAnyPadThenPadsOneToEight) {
    // Gives keyboard keys 0, mouse buttons 1, buttons of any pad 2, and pads 1 to 8 the groups 3
    // to 10. "Joystick" has eight letters, so name[8] is the pad digit: Joystick3Button0 gives 2 +
    // 3 = 5.
    auto group = [](std::string name) {
        if (name.starts_with("Mouse")) return 1;
        // This has to come before the shorter prefix, which would match as well and then read the
        // 'B' of "Button" as a digit.
        if (name.starts_with("JoystickButton")) return 2;
        if (name.starts_with("Joystick")) return 2 + (name[8] - '0');
        return 0;
    };
    int last = 0;
    int previousValue = 0;
    for (KeyCode k : allKeyCodes()) {
        int g = group(keyName(k));
        EXPECT_GE(g, last) << keyName(k);
        // Groups may repeat but values must strictly rise, which also rules out duplicates. The
        // start value of 0 is None's, so the first key must lie above it.
        EXPECT_GT(static_cast<int>(k), previousValue) << keyName(k);
        last = g;
        previousValue = static_cast<int>(k);
    }
    // Group 10 is pad 8. Without this a list that ended early would still pass the loop.
    EXPECT_EQ(last, 10);
    EXPECT_EQ(allKeyCodes().back(), KeyCode::Joystick8Button19);

    // The loop sees all keyboard keys as one group, so this list fixes the order of some of them,
    // along with the borders between groups.
    const KeyCode ascending[] = {KeyCode::Backspace, KeyCode::Return,   KeyCode::Escape,   KeyCode::Space,
                                 KeyCode::Alpha0,    KeyCode::A,        KeyCode::Z,        KeyCode::Delete,
                                 KeyCode::Keypad0,   KeyCode::UpArrow,  KeyCode::LeftArrow, KeyCode::F1,
                                 KeyCode::LeftShift, KeyCode::Mouse0,   KeyCode::Mouse6,   KeyCode::JoystickButton0,
                                 KeyCode::JoystickButton19, KeyCode::Joystick1Button0, KeyCode::Joystick7Button19,
                                 KeyCode::Joystick8Button0};
    for (std::size_t i = 1; i < std::size(ascending); ++i)
        EXPECT_LT(ascending[i - 1], ascending[i]) << keyName(ascending[i]);
}

TEST(KeyCode, ButtonHelpersNameEveryPadButton) {
    // Pad 0 means any pad and leaves the number out: pad 0 with button 3 is "JoystickButton3", pad
    // 2 with button 3 is "Joystick2Button3".
    for (int pad = 0; pad <= kJoystickPadCount; ++pad)
        for (int b = 0; b < kJoystickButtonCount; ++b) {
            std::string expected = "Joystick" + (pad ? std::to_string(pad) : "") + "Button" + std::to_string(b);
            EXPECT_EQ(keyName(joystickButton(pad, b)), expected);
        }
    for (int i = 0; i < kMouseButtonCount; ++i)
        EXPECT_EQ(keyName(mouseButton(i)), "Mouse" + std::to_string(i));
    // Each pair is one step past an end: pads run from 0 to 8 and buttons from 0 to 19.
    for (auto [pad, b] : {std::pair{-1, 0}, {9, 0}, {1, -1}, {1, 20}})
        EXPECT_EQ(joystickButton(pad, b), KeyCode::None) << pad << ' ' << b;
    EXPECT_EQ(mouseButton(-1), KeyCode::None);
    EXPECT_EQ(mouseButton(kMouseButtonCount), KeyCode::None);
}
