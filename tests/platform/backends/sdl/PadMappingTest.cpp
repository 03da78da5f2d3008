/*
 * Checks the fixed tables that turn SDL's controller buttons and axes into the game's own button
 * indexes, axis numbers and key codes, and the scaling of raw axis values. The functions are
 * called directly with SDL constants, so no pad has to be connected. Inputs without a place in the
 * layout have their own results: -1 for a button, 0 for an axis, KeyCode::None for a key.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <set>
#include "platform/backends/sdl/PadMapping.hpp"

namespace {
TEST(PadMappingTest, ButtonsFollowTheGamesLayout) {
    struct Case { int sdl; int button; };
    const Case table[] = {
        {SDL_CONTROLLER_BUTTON_A, 16},           {SDL_CONTROLLER_BUTTON_B, 17},
        {SDL_CONTROLLER_BUTTON_X, 18},           {SDL_CONTROLLER_BUTTON_Y, 19},
        {SDL_CONTROLLER_BUTTON_BACK, 8},         {SDL_CONTROLLER_BUTTON_START, 9},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 10},   {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 11},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 12},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 13},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 14},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 15},
        {SDL_CONTROLLER_BUTTON_GUIDE, -1},       {SDL_CONTROLLER_BUTTON_MISC1, -1},
    };
    for (const Case& c : table) EXPECT_EQ(PadMapping::buttonIndex(c.sdl), c.button) << c.sdl;

    // Two SDL buttons sharing an index could not be told apart in the game. Negative entries are
    // passed over, as several buttons may be unmapped.
    std::set<int> used;
    for (const auto& e : PadMapping::buttons())
        if (e.button >= 0) {
            EXPECT_TRUE(used.insert(e.button).second) << "button " << e.button << " mapped twice";
        }
}

TEST(PadMappingTest, AxesFollowTheGamesLayout) {
    struct Case { int sdl; int axis; };
    const Case table[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 1},       {SDL_CONTROLLER_AXIS_LEFTY, 2},
        {SDL_CONTROLLER_AXIS_RIGHTX, 3},      {SDL_CONTROLLER_AXIS_RIGHTY, 4},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 5}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 6},
        {SDL_CONTROLLER_AXIS_INVALID, 0},
    };
    for (const Case& c : table) EXPECT_EQ(PadMapping::axisNumber(c.sdl), c.axis) << c.sdl;
    // The D-pad's axes follow on from the six stick and trigger axes.
    EXPECT_EQ(PadMapping::kDpadXAxis, 7);
    EXPECT_EQ(PadMapping::kDpadYAxis, 8);
}

TEST(PadMappingTest, AxisValuesReachTheirEndsExactly) {
    struct Case { int sdl; int raw; float value; };
    // Values are divided by 32767, so the lowest raw value, -32768, would come to about -1.00003
    // and must be held at -1. Triggers have no negative side: -200 gives 0.
    const Case table[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.0f},         {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, 0.0f},             {SDL_CONTROLLER_AXIS_RIGHTY, -16384, -16384.0f / 32767},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 1.0f},   {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, 0.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -200, 0.0f},   {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384, 16384.0f / 32767},
    };
    for (const Case& c : table) EXPECT_FLOAT_EQ(PadMapping::axisValue(c.sdl, c.raw), c.value) << c.sdl << " " << c.raw;
}

TEST(PadMappingTest, ButtonKeysNameThePad) {
    EXPECT_EQ(PadMapping::buttonKey(1, SDL_CONTROLLER_BUTTON_A), KeyCode::Joystick1Button16);
    EXPECT_EQ(PadMapping::buttonKey(2, SDL_CONTROLLER_BUTTON_START), KeyCode::Joystick2Button9);
    EXPECT_EQ(PadMapping::buttonKey(8, SDL_CONTROLLER_BUTTON_Y), KeyCode::Joystick8Button19);
    // Pads count from 1 to 8, so 0 and 9 lie just outside and give no key, as does a button
    // without an index on a valid pad.
    EXPECT_EQ(PadMapping::buttonKey(0, SDL_CONTROLLER_BUTTON_A), KeyCode::None);
    EXPECT_EQ(PadMapping::buttonKey(9, SDL_CONTROLLER_BUTTON_A), KeyCode::None);
    EXPECT_EQ(PadMapping::buttonKey(1, SDL_CONTROLLER_BUTTON_GUIDE), KeyCode::None);
    // The first flag pulls towards -1 and the second towards +1, so both held together cancel out.
    EXPECT_EQ(PadMapping::dpadAxis(true, false), -1.0f);
    EXPECT_EQ(PadMapping::dpadAxis(true, true), 0.0f);
}
} // namespace
