#pragma once
#include <chrono>
#include <memory>
#include "platform/Window.hpp"

/// The windowed set-up in one piece: opens the window, gives the current engine's renderer
/// a GL backend and connects the display settings (quality anti-aliasing, vsync, screen
/// mode, cursor) to the window. Closing it returns the renderer to its null backend.
class RendererWindow {
public:
    /// nullptr (and a log line) when no window can be opened; the renderer stays headless.
    static std::unique_ptr<RendererWindow> open(const WindowSettings& settings = {});
    ~RendererWindow();
    RendererWindow(const RendererWindow&) = delete;
    RendererWindow& operator=(const RendererWindow&) = delete;

    Window& window() { return *window_; }
    /// Once per frame before Engine::frame(): pumps the window's events.
    void beginFrame() { window_->pollEvents(); }
    /// Once per frame after Engine::frame(): without vsync, sleeps as much as
    /// Display::targetFrameRate() asks.
    void pace();

private:
    RendererWindow() = default;
    std::unique_ptr<Window> window_;
    std::chrono::steady_clock::time_point lastFrame_{};
};
