/*
 * Opens the game's one SDL window with its OpenGL context and keeps both until the Window is
 * destroyed. open() sets up video, picks a size that fits the desktop, creates window and context
 * in that order, and undoes the earlier steps when a later one fails. From then on a frame takes
 * its events through pollEvents(), which passes them to the registered sinks, and ends in swap().
 * The swap interval belongs to the current GL context, so setVsync() needs the context to exist
 * first.
 */
#include "platform/backends/sdl/Window.hpp"
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include "platform/backends/sdl/SdlEventSink.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"

namespace {
// Not owning: open() sets it once everything has succeeded and the destructor clears it, so a
// failed open leaves the way free for another try.
Window* g_window = nullptr;
SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

/// The part of the display a window may cover: all of it in full screen, otherwise the
/// usable area (without panels and docks) less the window's frame once it has one.
/// Zero sides when SDL cannot tell.
SDL_Rect coverable(SDL_Window* w, bool fullscreen) {
    // SDL answers a negative index on failure; that and a missing window both fall back to display
    // 0.
    const int display = w ? std::max(0, SDL_GetWindowDisplayIndex(w)) : 0;
    SDL_Rect r{};
    if ((fullscreen ? SDL_GetDisplayBounds(display, &r) : SDL_GetDisplayUsableBounds(display, &r)) != 0) return {};
    int top = 0, left = 0, bottom = 0, right = 0;
    // Sizes given to SDL leave out the frame, so it is taken off here. A usable area of 1920 ×
    // 1040 at 0,0 with a 30-pixel title bar and 1-pixel edges leaves 1918 × 1009 at 1,30.
    if (w && !fullscreen && SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) == 0) {
        r.x += left;
        r.y += top;
        r.w -= left + right;
        r.h -= top + bottom;
    }
    return r;
}

ScreenSize fitted(SDL_Window* w, int width, int height, bool fullscreen) {
    const SDL_Rect area = coverable(w, fullscreen);
    return Display::fitWindow({width, height}, {area.w, area.h});
}
} // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& s) {
    if (g_window) {
        Log::line("Window: a window is already open");
        return nullptr;
    }
    // SDL counts these starts, so each failure below must match this one with SDL_QuitSubSystem,
    // as the destructor does for a window that opened.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::line(std::string("Window: no video device: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Anti-aliasing is done in an offscreen target, so it can change while the game runs.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    // No high-DPI drawable: mouse and touch positions then share the UI's pixels.
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    // There is no window yet, so this is display 0 without any frame taken off.
    const SDL_Rect area = coverable(nullptr, s.fullscreen);
    // No size asked for: all of the area, which in full screen is the display's own mode.
    const ScreenSize wanted = s.width > 0 && s.height > 0 ? ScreenSize{s.width, s.height}
                              : area.w > 0                 ? ScreenSize{area.w, area.h}
                                                           : ScreenSize{};
    const ScreenSize size = Display::fitWindow(wanted, {area.w, area.h});
    // Centred in the usable area rather than the whole display: 1280 wide in an area of 1920
    // starting at 0 gives x = 320. When the area is unknown, SDL does the centring.
    const int x = area.w > 0 ? area.x + (area.w - size.width) / 2 : SDL_WINDOWPOS_CENTERED;
    const int y = area.h > 0 ? area.y + (area.h - size.height) / 2 : SDL_WINDOWPOS_CENTERED;
    SDL_Window* w = SDL_CreateWindow(s.title.c_str(), x, y, size.width, size.height, flags);
    if (!w) {
        Log::line(std::string("Window: cannot open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        Log::line(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = ctx;
    // Creating the context also made it current, which the swap interval call relies on.
    win->setVsync(s.vsync);
    // The frame is known only now; a window that fits the desktop but not with its frame shrinks.
    if (!s.fullscreen) win->setResolution(size.width, size.height, false);
    g_window = win.get();
    return win;
}

// The context goes before the window it draws to, and the video subsystem last, since both belong
// to it.
Window::~Window() {
    if (g_window == this) g_window = nullptr;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(sdl(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window* Window::current() { return g_window; }

void Window::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The event type is tested first because e.window only holds meaning for window events. A
        // close request is still handed to the sinks afterwards.
        bool closing = e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
        if (closing && Engine::exists()) Engine::current().quit();
        // Copy: a sink may unregister itself while handling the event.
        std::vector<SdlEventSink*> sinks = sinks_;
        // The event is a local that the next poll overwrites, so a sink must copy whatever it
        // wants to keep. A sink added during this loop gets its first event on the next round.
        for (SdlEventSink* s : sinks) s->handleEvent(&e);
    }
}

// Null and repeated sinks are ignored, so one registered twice still gets each event once. The
// window doesn't own its sinks.
void Window::addEventSink(SdlEventSink* sink) {
    if (sink && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

void Window::removeEventSink(SdlEventSink* sink) { std::erase(sinks_, sink); }

ScreenSize Window::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
    return {w, h};
}

void Window::setVsync(bool on) {
    // Adaptive sync first; plain sync where the driver lacks it.
    const bool accepted = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!on) SDL_GL_SetSwapInterval(0);
    if (on && !accepted) Log::line(std::string("Window: the driver refuses vsync: ") + SDL_GetError());
    // Holds the outcome, not the request: after a refusal vsync() answers false even though it was
    // asked for.
    vsync_ = accepted;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(sdl(window_));
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// A size with a zero or negative side changes nothing, not even the full-screen state.
void Window::setResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) return;
    SDL_Window* w = sdl(window_);
    if (fullscreen) {
        SDL_DisplayMode mode;
        // Starts from the window's present mode so that its pixel format and refresh rate carry
        // over, and comes before the switch so that full screen is entered with the new size.
        if (SDL_GetWindowDisplayMode(w, &mode) == 0) {
            mode.w = width;
            mode.h = height;
            SDL_SetWindowDisplayMode(w, &mode);
        }
        SDL_SetWindowSize(w, width, height);
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
    } else {
        // Full screen is left first, so that fitted() measures a desktop window with its frame.
        SDL_SetWindowFullscreen(w, 0);
        const ScreenSize size = fitted(w, width, height, false);
        SDL_SetWindowSize(w, size.width, size.height);
    }
}

// SDL's desktop full-screen flag contains this bit too, so either kind counts.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(sdl(window_)) & SDL_WINDOW_FULLSCREEN) != 0; }

std::vector<DisplayResolution> Window::displayModes() const {
    std::vector<DisplayResolution> out;
    // A negative count, SDL's sign of failure, skips the loop and gives an empty list.
    const int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(0, i, &m) == 0) out.push_back({m.w, m.h, m.refresh_rate});
    }
    return out;
}

void Window::setCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetRelativeMouseMode(visible ? SDL_FALSE : SDL_TRUE);
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(sdl(window_), title.c_str()); }

void Window::swap() {
    // A steady clock, so adjusting the system time cannot distort the measured wait.
    const auto start = std::chrono::steady_clock::now();
    SDL_GL_SwapWindow(sdl(window_));
    lastSwapSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
