/*
 * Holds the display settings in one shared state and passes changes on to whichever window hooks
 * are installed. Setters store the value first and then call the hook if there is one, so getters
 * answer without a window too. Quality is drawn at the lower of the chosen level and the limit,
 * while the sample count is tracked apart because it may change later than the level.
 */
#include "platform/system/Display.hpp"
#include <algorithm>
#include <tuple>

struct Display::State {
    Hooks hooks;
    int level = 2;
    int limit = 2;
    // Matches the "High" preset, which level and limit 2 select at start.
    int msaaInForce = 4;
    DisplayResolution resolution{1280, 720, 0};
    bool fullScreen = false;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool cursorVisible = true;
};

Display::State& Display::state() {
    static State s;
    return s;
}

// Calls none of the hooks: a setting recorded earlier reaches the window only through a later
// setter.
void Display::installHooks(Hooks hooks) { state().hooks = std::move(hooks); }

// Drops the hooks alone; the recorded settings stay, unlike with reset.
void Display::removeHooks() { state().hooks = {}; }

void Display::reset() { state() = State{}; }

const std::vector<QualityPreset>& Display::qualityPresets() {
    static const std::vector<QualityPreset> presets = {
        {"Low", 0, false, 0.35f},
        {"Medium", 2, true, 0.7f},
        {"High", 4, true, 1.0f},
    };
    return presets;
}

std::vector<std::string> Display::qualityNames() {
    std::vector<std::string> out;
    for (const auto& p : qualityPresets()) out.push_back(p.name);
    return out;
}

int Display::qualityLevel() { return state().level; }

int Display::msaaSamples() { return state().msaaInForce; }

namespace {
// Level -1 becomes 0 and 7 becomes 2 with the three presets.
int clampLevel(int level) { return std::clamp(level, 0, static_cast<int>(Display::qualityPresets().size()) - 1); }
} // namespace

void Display::setQualityLevel(int level, bool applyExpensiveChanges) {
    State& s = state();
    s.level = clampLevel(level);
    if (!applyExpensiveChanges) return;
    // Read after the level is stored, and through the limit: level 2 under limit 1 gives Medium's
    // 2 samples.
    s.msaaInForce = quality().msaaSamples;
    if (s.hooks.applyMsaa) s.hooks.applyMsaa(s.msaaInForce);
}

void Display::setQualityLimit(int level) {
    State& s = state();
    s.limit = clampLevel(level);
    // Compares with the samples in force, not the old limit, so this also applies a deferred
    // change. After setQualityLevel(0, false) from the start values, setting limit 2 still moves 4
    // samples to 0.
    if (s.msaaInForce == quality().msaaSamples) return;
    s.msaaInForce = quality().msaaSamples;
    if (s.hooks.applyMsaa) s.hooks.applyMsaa(s.msaaInForce);
}

int Display::qualityLimit() { return state().limit; }

int Display::qualityInForce() { return std::min(state().level, state().limit); }

std::vector<DisplayResolution> Display::resolutions() {
    std::vector<DisplayResolution> out;
    if (state().hooks.listResolutions) out = state().hooks.listResolutions();
    auto key = [](const DisplayResolution& r) { return std::tie(r.width, r.height, r.refreshRate); };
    // Sorting brings equal modes together, which unique needs, as it drops only neighbouring
    // repeats.
    std::sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

DisplayResolution Display::currentResolution() {
    // The window's own report wins over the size last requested.
    if (state().hooks.currentResolution) return state().hooks.currentResolution();
    return state().resolution;
}

ScreenSize Display::fitWindow(ScreenSize wanted, ScreenSize area) {
    const long w = wanted.width, h = wanted.height, aw = area.width, ah = area.height;
    // Only shrinks: a size that already fits is never enlarged.
    if (aw <= 0 || ah <= 0 || w <= 0 || h <= 0 || (w <= aw && h <= ah)) return wanted;
    // In whole pixels, so that the side that limits fills the area exactly.
    if (aw * h <= ah * w) return {area.width, static_cast<int>(std::max(1L, h * aw / w))};
    return {static_cast<int>(std::max(1L, w * ah / h)), area.height};
}

bool Display::fullScreen() { return state().fullScreen; }

void Display::setResolution(int width, int height, bool fullScreen) {
    State& s = state();
    // A size that is not positive drops the whole request, the full-screen flag included.
    if (width <= 0 || height <= 0) return;
    s.resolution = {width, height, 0};
    s.fullScreen = fullScreen;
    if (s.hooks.applyResolution) s.hooks.applyResolution(width, height, fullScreen);
    // A mode switch renews the framebuffer, so deferred anti-aliasing lands with it.
    if (s.msaaInForce != quality().msaaSamples) {
        s.msaaInForce = quality().msaaSamples;
        if (s.hooks.applyMsaa) s.hooks.applyMsaa(s.msaaInForce);
    }
}

void Display::setFullScreen(bool on) {
    const DisplayResolution r = currentResolution();
    // Goes through setResolution, so deferred anti-aliasing is applied here as well.
    setResolution(r.width, r.height, on);
}

int Display::targetFrameRate() { return state().targetFrameRate; }

// Zero and negative rates are all stored as -1, the one value for no target.
void Display::setTargetFrameRate(int fps) { state().targetFrameRate = fps <= 0 ? -1 : fps; }

int Display::vSyncCount() { return state().vSyncCount; }

void Display::setVSyncCount(int count) {
    State& s = state();
    s.vSyncCount = std::clamp(count, 0, 4);
    // The hook receives the clamped count, not the one asked for.
    if (s.hooks.applyVSync) s.hooks.applyVSync(s.vSyncCount);
}

bool Display::cursorVisible() { return state().cursorVisible; }

void Display::setCursorVisible(bool visible) {
    State& s = state();
    s.cursorVisible = visible;
    if (s.hooks.applyCursor) s.hooks.applyCursor(visible);
}
