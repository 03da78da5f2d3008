#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "data/TrackData.hpp"

/// Reads track files and finds the installed ones. Every problem with a file is an
/// AssetError whose message names the file and the field.
class TrackFile {
public:
    /// Beyond these a file describes no track a race can run in reasonable time and memory
    /// (the shipped tracks use a tenth or less of each).
    struct Limits {
        static constexpr std::size_t kWaypoints = 500;
        static constexpr std::size_t kProps = 1000;
        static constexpr std::size_t kSurfaces = 16;
        static constexpr std::size_t kSections = 500;
        static constexpr std::size_t kGridSlots = 64;
        static constexpr std::size_t kLeaderboard = 50;
        /// Largest distance of a waypoint or prop from the origin along any axis.
        static constexpr float kCoordinate = 1000;
        static constexpr float kRouteLength = 2000;
        static constexpr float kRoadWidth = 20;
        static constexpr float kKerbWidth = 2;
        /// Wall gap, height and thickness.
        static constexpr float kWall = 10;
        static constexpr float kPropSize = 200;
    };

    /// assets/tracks of the installed assets.
    static std::filesystem::path defaultDir();
    static TrackData load(const std::filesystem::path& file);
    /// Parses a track from text; `name` stands for the file in messages.
    static TrackData parse(const std::string& text, const std::string& name);
    /// The track files (*.json) of a directory, sorted by name.
    static std::vector<std::filesystem::path> files(const std::filesystem::path& dir = defaultDir());
    /// Every track of a directory, sorted by file name.
    static std::vector<TrackData> loadAll(const std::filesystem::path& dir = defaultDir());
    /// A track of the directory by file stem or by name, or a path to a track file ("*.json"
    /// or an existing file).
    /// Empty when it names neither; AssetError when the file it names is malformed.
    static std::optional<TrackData> resolve(const std::string& nameOrPath,
                                            const std::filesystem::path& dir = defaultDir());
};
