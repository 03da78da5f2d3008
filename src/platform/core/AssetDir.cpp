/*
 * Finds the asset folder from the executable's own location; the working directory counts only
 * when the /proc link cannot be read.
 */
#include "platform/core/AssetDir.hpp"
#include <system_error>

namespace AssetDir {

std::filesystem::path from(const std::filesystem::path& binaryDir) {
    std::error_code ec;
    const std::filesystem::path installed = binaryDir / TOYRACER_INSTALLED_ASSETS;
    if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal();
    // A build tree: configuring links the source's assets/ beside the binaries.
    return binaryDir / "assets";
}

std::filesystem::path path() {
    // Worked out on the first call and kept, so later changes of working directory have no effect.
    static const std::filesystem::path found = [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return from(ec ? std::filesystem::current_path(ec) : exe.parent_path());
    }();
    return found;
}

} // namespace AssetDir
