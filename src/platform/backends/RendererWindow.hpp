#pragma once
#include <chrono>
#include <memory>
#include "platform/backends/sdl/SdlInput.hpp"
#include "platform/backends/sdl/Window.hpp"

/// The windowed set-up in one piece: opens the window, gives the current engine's renderer
/// a GL backend, makes SDL input the input backend (fed by the window's events) and
/// connects the display settings (quality anti-aliasing, vsync, screen mode, cursor) to
/// the window. Closing it returns the renderer to its null backend and input to none.
class RendererWindow {
public:
    /// nullptr (and a log line) when no window can be opened; the renderer stays headless.
    static std::unique_ptr<RendererWindow> open(const WindowSettings& settings = {});
    ~RendererWindow();
    RendererWindow(const RendererWindow&) = delete;
    RendererWindow& operator=(const RendererWindow&) = delete;

    Window& window() { return *window_; }
    SdlInput& input() { return *input_; }
    /// Once per frame before Engine::frame(): pumps the window's events.
    void beginFrame() { window_->pollEvents(); }
    /// Once per frame after Engine::frame(): without vsync, sleeps as much as
    /// Display::targetFrameRate() asks.
    void pace();

private:
    RendererWindow() = default;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlInput> input_;
    std::chrono::steady_clock::time_point lastFrame_{};
};
