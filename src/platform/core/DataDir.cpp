/*
 * Chooses the folder for saved data and prepares it. resolve() only picks a path and creates
 * nothing; ensure() makes the folder and turns an empty path into an error message.
 */
#include "platform/core/DataDir.hpp"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Unset, empty and relative values all count as absent, as a relative one would shift with the
// working directory.
std::optional<fs::path> absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    fs::path p(v);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

std::optional<fs::path> homeDir() {
    if (auto home = absoluteEnv("HOME")) return home;
    const passwd* pw = getpwuid(getuid());
    if (pw && pw->pw_dir && *pw->pw_dir) return fs::path(pw->pw_dir);
    return std::nullopt;
}
} // namespace

fs::path DataDir::resolve(std::optional<std::string> cliDir) {
    // Taken as given, so unlike the environment values it may be relative.
    if (cliDir && !cliDir->empty()) return fs::path(*cliDir);
    if (auto xdg = absoluteEnv("XDG_DATA_HOME")) return *xdg / "toyracer";
    if (auto home = homeDir()) return *home / ".local" / "share" / "toyracer";
    return {};
}

bool DataDir::ensure(const fs::path& dir, std::string& error) {
    if (dir.empty()) {
        error = "No data directory: give --data-dir or set XDG_DATA_HOME or HOME";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "Data directory " + dir.string() + " cannot be created: " + ec.message();
        return false;
    }
    // Catches a path that exists as something else.
    if (!fs::is_directory(dir, ec)) {
        error = "Data directory " + dir.string() + " is not a directory";
        return false;
    }
    return true;
}
