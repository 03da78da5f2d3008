#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include "data/TrackData.hpp"

/// Which track data a race ran on: a fingerprint of the track file's bytes, so that a
/// replay refuses a track that has changed since it was recorded.
class TrackFingerprint {
public:
    static std::uint64_t ofFile(const std::filesystem::path& file);
    /// The installed track of this scene name, with its fingerprint; nothing when no
    /// installed file holds a track of that name (only names are compared: a name is never
    /// taken for a path).
    struct Installed {
        TrackData track;
        std::uint64_t hash = 0;
    };
    static std::optional<Installed> installed(const std::string& name);
    /// Only the fingerprint of installed(name), read once per name and kept.
    static std::optional<std::uint64_t> ofInstalled(const std::string& name);
};
