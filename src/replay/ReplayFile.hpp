#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include "platform/core/Math.hpp"

/// A recorded race: everything that entered its simulation from outside, so that the same
/// build re-runs it to the same result. The inputs are kept per tick (one frame of the
/// game's fixed 1/60 s clock, the only moments the input is polled) as run-length encoded
/// states of the controls the race's bindings name; player 1's poses are sampled every
/// kPoseStride unpaused ticks for the ghost.
struct ReplayFile {
    static constexpr std::uint16_t kVersion = 1;
    static constexpr int kPoseStride = 6;
    /// Hostile files cannot make us hold more than this.
    static constexpr std::uintmax_t kMaxBytes = 8u << 20;
    static constexpr std::uint32_t kMaxTicks = 60u * 60u * 120u; ///< two hours
    static constexpr std::size_t kMaxKeys = 64, kMaxAxes = 16, kMaxStrings = 256, kMaxStringBytes = 1024;

    /// One tick's controls: bit i is key channel i held, axes[j] the value of axis channel j.
    struct Controls {
        std::uint64_t keys = 0;
        std::vector<float> axes;
        bool operator==(const Controls&) const = default;
    };
    struct Run {
        std::uint32_t ticks = 0;
        Controls controls;
    };
    struct Pose {
        Vec3 position{0};
        Quat rotation = Math::Identity;
    };
    /// A preference the race reads at its start, stored as it was.
    struct Setting {
        std::string key;
        bool isInt = false;
        int intValue = 0;
        std::string text;
    };

    std::string build;       ///< identity of the binary that recorded it (BuildIdentity)
    std::string track;       ///< scene name of the track
    std::uint64_t trackHash = 0; ///< of the track file's bytes
    std::string mode;
    int players = 1, difficulty = 1, cars = 4, laps = 3;
    std::uint64_t seed = 1;
    double maxSeconds = 600;
    std::vector<Setting> settings;
    std::vector<std::string> keyChannels; ///< key names, bit order of Controls::keys
    std::vector<std::string> axisChannels; ///< pad axis names ("Joystick1Axis6")
    std::vector<std::string> padNames;     ///< pads connected when the race began
    /// Key channels already held at the poll before tick 0 (a key held into the race from
    /// the menu does not go down at its start).
    std::uint64_t heldBefore = 0;
    std::vector<Run> runs;
    std::vector<Pose> poses; ///< player 1 after unpaused tick 0, kPoseStride, 2 × kPoseStride…
    int finishMs = -1;       ///< player 1's race time in ms; -1 when player 1 did not finish

    /// Ticks recorded.
    std::uint64_t ticks() const;
    /// Appends one tick, extending the last run when nothing changed.
    void addTick(const Controls& c);

    std::vector<std::uint8_t> encode() const;
    /// Throws ReplayError, its message starting with `name`, for anything that is not a
    /// whole, undamaged replay of this format.
    static ReplayFile decode(const std::vector<std::uint8_t>& bytes, const std::string& name);

    /// Writes through a temporary file renamed into place; false when it cannot be written.
    bool save(const std::filesystem::path& file) const;
    /// Reads and decodes `file` (at most kMaxBytes, a regular file); throws ReplayError.
    static ReplayFile load(const std::filesystem::path& file);
};
