#pragma once
#include <SDL.h>
#include "platform/backends/sdl/SdlEventSink.hpp"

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

/// Unplugs a pad plugVirtualPad made (nothing for nullptr) and forgets it.
inline void unplugVirtualPad(SDL_Joystick*& pad) {
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

/// Hands everything in SDL's queue to `sink`, as the window's pump does.
inline void pumpSdlEvents(SdlEventSink& sink) {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) sink.handleEvent(&e);
}
