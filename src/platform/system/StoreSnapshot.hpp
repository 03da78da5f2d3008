#pragma once
#include <filesystem>
#include <string>

/// A copy of a preference store file as it stands, taken through SQLite's online backup, so
/// that a game writing the store meanwhile in another process never leaves the copy torn.
class StoreSnapshot {
public:
    /// Copies the store `from` (never through a symbolic link) to `to`, which it replaces.
    /// False, with the reason in `error`, when `from` is missing or no SQLite file, or `to`
    /// cannot be written.
    static bool copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
};
