#include "platform/backends/RendererWindow.hpp"
#include <thread>
#include "platform/system/Display.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/backends/gl/GlBackend.hpp"
#include "platform/input/Input.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Renderer.hpp"

std::unique_ptr<RendererWindow> RendererWindow::open(const WindowSettings& requested) {
    WindowSettings s = requested;
    s.vsync = Display::vSyncCount() > 0;
    std::unique_ptr<Window> w = Window::open(s);
    if (!w) return nullptr;
    Renderer& renderer = Engine::current().system<Renderer>();
    try {
        renderer.setBackend(std::make_unique<GlBackend>(*w));
    } catch (const std::exception& e) {
        Log::line(std::string("Renderer: ") + e.what());
        return nullptr;
    }
    renderer.setMsaaSamples(Display::msaaSamples());

    std::unique_ptr<RendererWindow> rw(new RendererWindow());
    rw->window_ = std::move(w);
    Window* win = rw->window_.get();
    rw->input_ = std::make_unique<SdlInput>();
    ScreenSize size = win->size();
    rw->input_->setFallbackWindowSize(size.width, size.height);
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
        if (Engine::exists()) Engine::current().system<Renderer>().setMsaaSamples(samples);
    };
    hooks.applyCursor = [win](bool visible) { win->setCursorVisible(visible); };
    Display::installHooks(std::move(hooks));
    return rw;
}

RendererWindow::~RendererWindow() {
    Display::removeHooks();
    Input::setBackend(nullptr);
    window_->removeEventSink(input_.get());
    // The GL objects die with the backend while the context is still alive.
    if (Engine::exists())
        if (Renderer* r = Engine::current().findSystem<Renderer>()) r->setBackend(nullptr);
}

void RendererWindow::pace() {
    using clock = std::chrono::steady_clock;
    int fps = Display::targetFrameRate();
    if (fps > 0 && !window_->vsync() && lastFrame_ != clock::time_point{}) {
        auto due = lastFrame_ + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (clock::now() < due) std::this_thread::sleep_until(due);
    }
    lastFrame_ = clock::now();
}
