#pragma once
#include <filesystem>

/// Where the game's data files (tracks, car table, difficulty table) are, found from the
/// running binary: an installed game keeps them under `<prefix>/share/toyracer/assets`
/// beside `<prefix>/bin`, a build tree in `assets/` next to its binaries.
namespace AssetDir {
std::filesystem::path path();
/// The same search from a given binary folder (exposed for tests).
std::filesystem::path from(const std::filesystem::path& binaryDir);
} // namespace AssetDir
