#pragma once
#include <filesystem>
#include <optional>
#include <string>

/// Where the game keeps what it remembers between launches (the preference store).
class DataDir {
public:
    /// The --data-dir value when given and not empty, else $XDG_DATA_HOME/toyracer
    /// (an unset, empty or relative value is ignored, as the XDG rules ask), else
    /// $HOME/.local/share/toyracer, with the account's home directory when HOME is unset.
    /// Empty only when no home directory can be found at all.
    static std::filesystem::path resolve(std::optional<std::string> cliDir);
    /// Creates `dir` and its parents when missing. False, with `error` naming the
    /// directory and the reason, when it cannot be made or is not a directory.
    static bool ensure(const std::filesystem::path& dir, std::string& error);
};
