#pragma once

/// Receives every SDL event the window pumps. The event travels as an opaque pointer
/// (to an SDL_Event) so that headers seen by game code stay free of SDL types.
class SdlEventSink {
public:
    virtual ~SdlEventSink() = default;
    /// `sdlEvent` points to an SDL_Event valid only during the call.
    virtual void handleEvent(const void* sdlEvent) = 0;
};
