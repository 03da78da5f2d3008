#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Geometry.hpp"
#include "platform/system/Display.hpp"

class SdlEventSink;

struct WindowSettings {
    std::string title = "Toyracer";
    /// 0 × 0: as large as the desktop allows (in full screen, the display's own mode).
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
};

/// The game window: SDL2 with an OpenGL 3.3 core context (through libepoxy). It owns the
/// SDL event pump: `pollEvents()` hands every event to the registered sinks (the SDL input
/// backend is one) and turns a close request into Engine::current().quit().
class Window {
public:
    /// Opens the window and its GL context, fitted to the desktop as setResolution does;
    /// nullptr (and a log line) when there is no display.
    static std::unique_ptr<Window> open(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The open window, or nullptr.
    static Window* current();

    /// Drains SDL's queue; call once per frame before Engine::frame().
    void pollEvents();
    void addEventSink(SdlEventSink* sink);
    void removeEventSink(SdlEventSink* sink);

    /// Drawable size in pixels.
    ScreenSize size() const;
    void setVsync(bool on);
    /// Vsync is on as far as the driver says (whether the display honours it is another matter).
    bool vsync() const { return vsync_; }
    /// Refresh rate of the window's display in Hz; 0 when unknown.
    int refreshRate() const;
    /// Resizes, in a window never past the desktop's usable area (the shape kept); in
    /// full screen, switches the display mode to width × height.
    void setResolution(int width, int height, bool fullscreen);
    bool fullscreen() const;
    /// Every mode of the main display, as SDL lists them.
    std::vector<DisplayResolution> displayModes() const;
    /// A hidden cursor is also held by the window (relative mouse mode), so that mouse
    /// motion goes on being reported past the window's edges.
    void setCursorVisible(bool visible);
    void setTitle(const std::string& title);
    void swap();
    /// Seconds the last swap() took (a wait for the display's refresh where vsync holds).
    double lastSwapSeconds() const { return lastSwapSeconds_; }

    /// The SDL_Window* (for platform code that needs SDL calls of its own).
    void* sdlWindow() const { return window_; }

private:
    Window() = default;
    void* window_ = nullptr;  // SDL_Window*
    void* context_ = nullptr; // SDL_GLContext
    bool vsync_ = true;
    double lastSwapSeconds_ = 0;
    std::vector<SdlEventSink*> sinks_;
};
