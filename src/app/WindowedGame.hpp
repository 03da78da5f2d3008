#pragma once
#include <optional>
#include <string>

/// The game in a window: real clock, SDL window and input, sound, the build list of
/// scenes from the first scene on.
class WindowedGame {
public:
    struct Options {
        std::string dataDir;        ///< empty: the default data directory
        std::string screenshotPath; ///< written after `frames` frames when not empty
        int frames = 0;             ///< 0: until the window is closed
        std::optional<double> adsLatency;
        std::optional<double> adsFailRate;
    };
    /// Returns the process exit status.
    static int run(const Options& options);
    /// Without a display: a headless race on the first track, board printed to stdout.
    static int runHeadlessDemo(const Options& options);
};
