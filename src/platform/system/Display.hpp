#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/core/Geometry.hpp"

/// A screen mode: size in pixels and refresh rate in Hz (0 when unknown).
struct DisplayResolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const DisplayResolution&) const = default;
};

/// A graphics quality preset. The renderer, blob shadows and particle systems read
/// what is in force through Display.
struct QualityPreset {
    std::string name;
    int msaaSamples;       ///< multisample anti-aliasing samples (0 = off)
    bool blobShadows;      ///< blob shadows drawn
    float particleDensity; ///< 0..1 multiplies particle emission
};

/// Display settings: quality level, screen mode, frame pacing and cursor. Headless it
/// only records what is asked; the window installs hooks that carry the requests out
/// and report the real screen.
class Display {
public:
    /// What the window provides; any hook may be left empty.
    struct Hooks {
        std::function<std::vector<DisplayResolution>()> listResolutions;
        std::function<DisplayResolution()> currentResolution;
        std::function<void(int width, int height, bool fullScreen)> applyResolution;
        std::function<void(int vSyncCount)> applyVSync;
        std::function<void(int samples)> applyMsaa;
        std::function<void(bool visible)> applyCursor;
    };
    static void installHooks(Hooks hooks);
    static void removeHooks();

    /// "Low", "Medium", "High", in level order.
    static const std::vector<QualityPreset>& qualityPresets();
    static std::vector<std::string> qualityNames();
    /// The chosen level, 0-based: what the options page shows and the store keeps.
    static int qualityLevel();
    /// Sets the chosen level (clamped to the presets). Anti-aliasing needs a new framebuffer:
    /// with `applyExpensiveChanges` false it waits for the next expensive change (a
    /// level set with it true, a limit that changes it, or a screen-mode switch).
    static void setQualityLevel(int level, bool applyExpensiveChanges = true);
    /// A level the frame budget holds drawing to while frames run long, whatever the chosen
    /// one (clamped to the presets; the highest, no limit, at start). Anti-aliasing follows
    /// at once: the renderer draws into a target of its own that it re-creates.
    static void setQualityLimit(int level);
    static int qualityLimit();
    /// The level drawn: the chosen one, or the limit where that is lower.
    static int qualityInForce();
    static const QualityPreset& quality() { return qualityPresets()[qualityInForce()]; }
    /// Samples in force now (may lag the level, see setQualityLevel).
    static int msaaSamples();
    static bool blobShadows() { return quality().blobShadows; }
    static float particleDensity() { return quality().particleDensity; }

    /// Full-screen modes of the main display, smallest first, each size and rate once;
    /// empty without a display.
    static std::vector<DisplayResolution> resolutions();
    /// The size the game is drawn at.
    static DisplayResolution currentResolution();
    /// The size a window asked to be `wanted` opens at within `area` (the desktop's usable
    /// part, or the whole screen in full screen): as asked when it fits, otherwise the
    /// largest size of the same shape that does. An unknown area (a side of 0) keeps it.
    static ScreenSize fitWindow(ScreenSize wanted, ScreenSize area);
    static bool fullScreen();
    static void setResolution(int width, int height, bool fullScreen);
    static void setFullScreen(bool on);

    /// Frames per second the main loop aims for; -1 = as fast as allowed (vsync bound).
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    /// 0 = no vertical sync, 1 = every blank, 2 = every second blank (clamped to 0..4).
    static int vSyncCount();
    static void setVSyncCount(int count);
    static bool cursorVisible();
    static void setCursorVisible(bool visible);

    /// Back to the start-up values with no hooks (tests, engine restarts).
    static void reset();

private:
    struct State;
    static State& state();
};
