/*
 * Ties a window, the renderer's GL backend, the input backend and the display settings together,
 * then times the frames. open() builds the parts in the order they depend on each other, and the
 * destructor unhooks them before the members die. After each frame pace() measures work and swap,
 * asks the pacer when the next frame is due, lets the quality budget react and sleeps.
 * frameStart_, read after that sleep, is the origin for the next call's measurements.
 */
#include "platform/backends/RendererWindow.hpp"
#include <chrono>
#include <thread>
#include "platform/backends/gl/GlBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/system/Display.hpp"

std::unique_ptr<RendererWindow> RendererWindow::open(const WindowSettings& requested) {
    WindowSettings s = requested;
    // The display settings decide on vsync, whatever the caller's settings say.
    s.vsync = Display::vSyncCount() > 0;
    std::unique_ptr<Window> w = Window::open(s);
    if (!w) return nullptr;
    Renderer& renderer = Engine::current().system<Renderer>();
    try {
        // If the GlBackend constructor throws, setBackend() has not been entered, so the renderer
        // keeps the backend it had; returning then destroys the window through w.
        renderer.setBackend(std::make_unique<GlBackend>(*w));
    } catch (const std::exception& e) {
        Log::line(std::string("Renderer: ") + e.what());
        return nullptr;
    }
    renderer.setMsaaSamples(Display::msaaSamples());

    std::unique_ptr<RendererWindow> rw(new RendererWindow());
    rw->window_ = std::move(w);
    // The hooks capture this raw pointer. It stays valid because window_ keeps owning the same
    // object and the destructor removes the hooks first.
    Window* win = rw->window_.get();
    rw->input_ = std::make_unique<SdlInput>();
    ScreenSize size = win->size();
    rw->input_->setFallbackWindowSize(size.width, size.height);
    // Recorded before the hooks go in, so the window is not asked to become what it is.
    Display::setResolution(size.width, size.height, win->fullscreen());
    win->addEventSink(rw->input_.get());
    Input::setBackend(rw->input_.get());
    Display::Hooks hooks;
    hooks.listResolutions = [win] { return win->displayModes(); };
    hooks.currentResolution = [win] {
        const ScreenSize now = win->size();
        return DisplayResolution{now.width, now.height, 0};
    };
    hooks.applyResolution = [win](int width, int height, bool fullScreen) { win->setResolution(width, height, fullScreen); };
    hooks.applyVSync = [win](int count) { win->setVsync(count > 0); };
    hooks.applyMsaa = [](int samples) {
        // The hook looks the engine up on each call instead of holding the renderer, so it does
        // nothing once the engine is gone.
        if (Engine::exists()) Engine::current().system<Renderer>().setMsaaSamples(samples);
    };
    hooks.applyCursor = [win](bool visible) { win->setCursorVisible(visible); };
    Display::installHooks(std::move(hooks));
    return rw;
}

// The body runs while window_ and input_ still exist, which the order relies on: the hooks point
// at the window, and the window's event sink and the input backend point at input_.
RendererWindow::~RendererWindow() {
    Display::removeHooks();
    // The index of the highest preset as the limit leaves every level open again.
    if (budget_) Display::setQualityLimit(static_cast<int>(Display::qualityPresets().size()) - 1);
    Input::setBackend(nullptr);
    window_->removeEventSink(input_.get());
    // The GL objects die with the backend while the context is still alive.
    if (Engine::exists())
        if (Renderer* r = Engine::current().findSystem<Renderer>()) r->setBackend(nullptr);
}

namespace {
using SteadyClock = std::chrono::steady_clock;
double seconds(SteadyClock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }
SteadyClock::time_point timePoint(double s) {
    return SteadyClock::time_point(std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(s)));
}
} // namespace

// A held rate of 0 gives no vsync and a target of -1, so the pacer's interval is 0. A positive one
// replaces the display's target, a negative one defers to it. Vsync counts as refused when it is
// asked for but the window reports it off.
FramePacer::Settings RendererWindow::pacerSettings() const {
    const bool asked = heldFrameRate_ != 0 && Display::vSyncCount() > 0;
    const int target = heldFrameRate_ != 0 ? (heldFrameRate_ > 0 ? heldFrameRate_ : Display::targetFrameRate()) : -1;
    return {asked, asked && !window_->vsync(), Display::vSyncCount(), window_->refreshRate(), target};
}

void RendererWindow::governQuality(double budgetMs) {
    budgetMs_ = budgetMs;
    // A second call changes the budget in milliseconds and keeps the running FrameBudget with what
    // it has gathered.
    if (!budget_) budget_.emplace(Display::qualityLevel());
}

// The order matters: the quality level is read before the budget can change it, so it belongs to
// the frame just drawn, and work() is asked before next() can alter the verdict it depends on.
RendererWindow::FrameTime RendererWindow::pace() {
    const double presented = seconds(SteadyClock::now());
    FrameTime t;
    t.quality = Display::qualityInForce();
    if (frameStart_ >= 0) {
        const double swap = window_->lastSwapSeconds();
        t.swapMs = swap * 1000;
        // What is left after taking the swap out is the time up to it: presented 16 ms after the
        // start with a 10 ms swap leaves 6 ms.
        t.workMs = pacer_.work(presented - frameStart_ - swap, swap) * 1000;
    }
    const FramePacer::Settings settings = pacerSettings();
    // Comparing the verdict before and after next() logs the change once, not on each later frame.
    const bool trusted = pacer_.vsyncHonoured();
    const double due = pacer_.next(presented, settings);
    if (trusted && settings.vsync && !pacer_.vsyncHonoured()) Log::line("Window: vsync is ignored here; " + pacingText());
    if (budget_ && frameStart_ >= 0) {
        // Ceiling and budget are renewed before add(), so a step is judged by the current quality
        // choice and pacing goal.
        budget_->setCeiling(Display::qualityLevel());
        budget_->setBudget(budgetMs_ > 0 ? budgetMs_ : pacer_.goal() * 1000);
        if (const std::optional<FrameBudget::Step> step = budget_->add(presented, t.workMs))
            Log::line("Window: " + step->text(budget_->settings().percentile));
        Display::setQualityLimit(budget_->level());
    }
    // A sleep, not a spin: the time between frames is the processor's to rest.
    if (due > presented) std::this_thread::sleep_until(timePoint(due));
    // The clock is read again because a sleep can overrun; the overrun then counts in this
    // interval and not in the next frame's work.
    const double start = seconds(SteadyClock::now());
    if (frameStart_ >= 0) t.intervalMs = (start - frameStart_) * 1000;
    frameStart_ = start;
    return t;
}

std::string RendererWindow::pacingText() const {
    const FramePacer::Settings s = pacerSettings();
    std::string out = !s.vsync              ? "vsync off"
                      : s.vsyncRefused        ? "vsync refused by the driver"
                      : pacer_.vsyncHonoured() ? "vsync paces the frames"
                                              : "vsync ignored by the display";
    const double interval = pacer_.interval();
    // Adding 0.5 rounds to the nearest whole rate, so 59.99 is reported as 60 and not cut to 59.
    if (interval > 0) out += ", the game holds " + std::to_string(static_cast<int>(1.0 / interval + 0.5)) + " fps";
    else if (!s.vsync) out += ", no frame cap";
    return out + " (display " + (s.refreshRate > 0 ? std::to_string(s.refreshRate) + " Hz" : "rate unknown") + ")";
}
