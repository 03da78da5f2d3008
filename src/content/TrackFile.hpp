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
