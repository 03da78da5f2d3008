#pragma once
#include <string>

class Scene;

/// A small showcase of the presentation layer, used by `toyracer --demo` and the window
/// smoke test: coloured meshes on a checkered ground around a ring of road, a light, blob
/// shadows, a particle fountain, an animated spinner, a HUD label "Toyracer demo" and a
/// "Play sound" button that clicks through an AudioSource.
class DemoScene {
public:
    /// Builds the scene; `viewports` 2 splits the screen into two cameras side by side.
    static void build(Scene& scene, int viewports = 2);

    struct Options {
        std::string screenshotPath; ///< written after `frames` frames when not empty
        int frames = 0;             ///< 0: run until the window is closed
        int viewports = 2;
        /// Set: without vsync, writes every frame's times to this CSV file (FrameTimesFile)
        /// and prints frame-time statistics (after a warm-up) to stdout.
        std::string frameTimesPath;
        int qualityLevel = -1; ///< a Display quality level to run at; -1 keeps the one in force
    };
    /// Opens a window, runs the demo in real time and returns the process exit code
    /// (0 = fine, 1 = no window or the frame times not all written, 2 = the screenshot or
    /// the frame-times file could not be written).
    static int run(const Options& options);
};
