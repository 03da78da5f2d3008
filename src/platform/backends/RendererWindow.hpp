#pragma once
#include <memory>
#include <optional>
#include <string>
#include "platform/backends/FrameBudget.hpp"
#include "platform/backends/FramePacer.hpp"
#include "platform/backends/sdl/SdlInput.hpp"
#include "platform/backends/sdl/Window.hpp"

/// The windowed set-up in one piece: opens the window, gives the current engine's renderer
/// a GL backend, makes SDL input the input backend (fed by the window's events) and
/// connects the display settings (quality anti-aliasing, vsync, screen mode, cursor) to
/// the window, whose size and mode it records as the ones in force. Closing it returns the renderer to its null backend and input to none.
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
    /// The times of one frame, in milliseconds: from its start to the next frame's, the
    /// game's work in it (FramePacer::work: not the pacer's sleep, nor a wait for the
    /// display's refresh) and its swap; and the quality level it was drawn at. The first
    /// frame has no times (0).
    struct FrameTime {
        double intervalMs = 0;
        double workMs = 0;
        double swapMs = 0;
        int quality = 0;
    };
    /// Once per frame after Engine::frame(): sleeps until the next frame is due (FramePacer:
    /// Display::targetFrameRate(), or the vsync rate where vsync is asked for and ignored).
    FrameTime pace();
    /// Frames per second to hold instead of Display::targetFrameRate(), whatever the scenes
    /// ask; 0: none, and no vsync either (to measure what the machine can do).
    void holdFrameRate(int fps) { heldFrameRate_ = fps; }
    /// How the frames are paced, for the frame-time report.
    std::string pacingText() const;
    /// From now on pace() holds each frame's work within `budgetMs` by stepping the quality
    /// level drawn (Display::setQualityLimit) between the lowest and the chosen one with a
    /// FrameBudget, and logs each step; 0 ms: FramePacer::goal(). Closing the window lifts
    /// the limit.
    void governQuality(double budgetMs);

private:
    RendererWindow() = default;
    FramePacer::Settings pacerSettings() const;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlInput> input_;
    FramePacer pacer_;
    std::optional<FrameBudget> budget_;
    double budgetMs_ = 0; ///< 0: the pacer's goal
    double frameStart_ = -1; ///< seconds on the steady clock
    int heldFrameRate_ = -1; ///< -1: Display's
};
