#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include "data/TrackData.hpp"
#include "platform/backends/sdl/Window.hpp"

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
        /// `--party`: the party game's intro instead of the first scene.
        bool party = false;
        /// `--window`: a window of this size instead of the stored one.
        std::optional<ScreenSize> window;
        /// `--fullscreen`: full screen whatever the store says.
        bool fullScreen = false;
        /// `--max-fps`: frames per second to hold whatever the scenes ask; 0: no cap and no
        /// vsync. Without it the game holds kFrameRate where vsync does not pace it.
        std::optional<int> maxFps;
        /// `--frame-times`: every frame's times and quality level go to this CSV file, and
        /// frame-time statistics of every scene are printed at exit; empty: neither.
        std::string frameTimesPath;
        /// `--frame-budget`: work per frame (ms) the quality level drawn steps down to hold
        /// (RendererWindow::governQuality); unset: the frame interval paced to; 0: none.
        std::optional<double> frameBudgetMs;
        /// Set: this party level at once, for `players` players (unset: the stored count,
        /// one where none is stored).
        std::string partyLevel;
        /// `--players`: human players of the party level or of `race` (stored, as the menu would).
        std::optional<int> players;
        /// `--cars`: cars on the grid of `race` (at least its players; default 4).
        std::optional<int> cars;
        /// `--seed`: the game's random numbers start from it.
        std::optional<std::uint64_t> seed;
    };
    static constexpr int kFrameRate = 60;
    /// The smallest window the pages are laid out for.
    static constexpr ScreenSize kMinWindow{320, 240};
    static constexpr int kMaxWindowSide = 16384;

    /// Returns the process exit status.
    static int run(const Options& options);
    /// The data directory (`dataDir`, or the default one when empty) with its log file and
    /// preference store; false, with a message, when the directory cannot be used.
    static bool openDataDir(const std::string& dataDir, std::filesystem::path& dir);
    /// What a run starts with: the stored quality level and the frame rate put in force,
    /// and the window to open, the stored size and full-screen switch (a stored size
    /// outside kMinWindow … kMaxWindowSide is ignored) overridden by the command line: a
    /// `--window` size opens a window unless `--fullscreen` is given too. Full screen at no
    /// chosen size asks for 0 × 0, the display's own mode.
    static WindowSettings startSettings(const Options& options);
    /// "1280x720" → 1280 × 720; nothing when malformed or outside kMinWindow … kMaxWindowSide.
    static std::optional<ScreenSize> parseWindowSize(std::string_view text);
};
