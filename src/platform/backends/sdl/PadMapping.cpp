/*
 * Translates SDL controller buttons and axes into the game's numbers through two constant tables,
 * searched linearly. Unmapped input yields a sentinel that callers must test: -1 for buttons,
 * where 0 could be a real index, and 0 for axes, which count from 1.
 */
#include "platform/backends/sdl/PadMapping.hpp"
#include <SDL.h>
#include <algorithm>
#include <array>

namespace {
// The guide button is listed with -1, so code walking buttons() has to expect a negative index.
constexpr std::array<PadMapping::ButtonEntry, 15> kButtons{{
    {SDL_CONTROLLER_BUTTON_A, 16},
    {SDL_CONTROLLER_BUTTON_B, 17},
    {SDL_CONTROLLER_BUTTON_X, 18},
    {SDL_CONTROLLER_BUTTON_Y, 19},
    {SDL_CONTROLLER_BUTTON_BACK, 8},
    {SDL_CONTROLLER_BUTTON_START, 9},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 10},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 11},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 12},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 13},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 14},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 15},
    {SDL_CONTROLLER_BUTTON_GUIDE, -1},
}};

// D-pad axes 7 and 8 are absent because SDL reports the d-pad as buttons; dpadAxis derives them.
constexpr std::array<PadMapping::AxisEntry, 6> kAxes{{
    {SDL_CONTROLLER_AXIS_LEFTX, 1},
    {SDL_CONTROLLER_AXIS_LEFTY, 2},
    {SDL_CONTROLLER_AXIS_RIGHTX, 3},
    {SDL_CONTROLLER_AXIS_RIGHTY, 4},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 5},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 6},
}};
} // namespace

std::span<const PadMapping::ButtonEntry> PadMapping::buttons() { return kButtons; }

std::span<const PadMapping::AxisEntry> PadMapping::axes() { return kAxes; }

int PadMapping::buttonIndex(int sdlButton) {
    for (const auto& e : kButtons)
        if (e.sdlButton == sdlButton) return e.button;
    return -1;
}

int PadMapping::axisNumber(int sdlAxis) {
    for (const auto& e : kAxes)
        if (e.sdlAxis == sdlAxis) return e.axis;
    return 0;
}

KeyCode PadMapping::buttonKey(int pad, int sdlButton) {
    const int b = buttonIndex(sdlButton);
    // Checked before joystickButton so that it only receives a mapped button and a pad from 1 to
    // kJoystickPadCount.
    if (b < 0 || pad < 1 || pad > kJoystickPadCount) return KeyCode::None;
    return joystickButton(pad, b);
}

float PadMapping::axisValue(int sdlAxis, int raw) {
    // SDL's range is one step longer on the negative side; dividing by the positive end
    // makes a full press read exactly ±1 and the clamp absorbs −32768.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // Triggers have no negative side, so a reading below zero counts as released; 16384 gives
    // about 0.5 on a trigger and on a stick alike.
    if (sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        return std::max(v, 0.0f);
    return v;
}
