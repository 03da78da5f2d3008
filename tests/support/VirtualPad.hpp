#pragma once
#include <SDL.h>

/// Plugs in a pad that SDL makes up (a virtual game controller with every axis and button)
/// and opens it; nullptr, with SDL_GetError() saying why, when SDL has none to offer.
inline SDL_Joystick* plugVirtualPad(const char* name) {
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&d);
    return index < 0 ? nullptr : SDL_JoystickOpen(index);
}
