#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include "data/TrackData.hpp"

/// The game in a window: real clock, SDL window and input, sound, the build list of
/// scenes from the first scene on, or straight into one race.
class WindowedGame {
public:
    struct Options {
        std::string dataDir;        ///< empty: the default data directory
        std::string screenshotPath; ///< written after `frames` frames when not empty
        int frames = 0;             ///< 0: until the window is closed
        std::optional<double> adsLatency;
        std::optional<double> adsFailRate;
        /// Set: no first scene and no menu, this track at once with the stored race set-up.
        std::optional<TrackData> race;
    };
    /// Returns the process exit status.
    static int run(const Options& options);
    /// The data directory (`dataDir`, or the default one when empty) with its log file and
    /// preference store; false, with a message, when the directory cannot be used.
    static bool openDataDir(const std::string& dataDir, std::filesystem::path& dir);
};
