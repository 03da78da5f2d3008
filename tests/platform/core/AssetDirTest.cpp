/*
 * Checks where the game looks for its assets, first with made-up folder layouts and then for the
 * running test binary, which needs the shipped files in place.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>
#include "platform/core/AssetDir.hpp"

namespace {
namespace fs = std::filesystem;

TEST(AssetDirTest, InstalledGameReadsBesideItsPrefixBuildTreeBesideItsBinary) {
    const fs::path root = fs::temp_directory_path() / ("toyracer-assetdir-" + std::to_string(::getpid()));
    fs::create_directories(root / "bin");
    EXPECT_EQ(AssetDir::from(root / "bin"), root / "bin" / "assets") << "nothing installed: the build-tree place";

    // Now both rules could apply; the share folder beside bin wins once it exists.
    fs::create_directories(root / "share" / "toyracer" / "assets");
    EXPECT_EQ(AssetDir::from(root / "bin"), root / "share" / "toyracer" / "assets");
    fs::remove_all(root);
}

TEST(AssetDirTest, TheRunningBinaryFindsTheShippedFiles) {
    EXPECT_TRUE(fs::is_regular_file(AssetDir::path() / "cars.json")) << AssetDir::path();
    EXPECT_TRUE(fs::is_directory(AssetDir::path() / "tracks"));
}
} // namespace
