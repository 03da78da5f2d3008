/*
 * Checks how the folder for the game's own data is chosen and created. Choosing depends on the
 * command line and two environment variables, which the tests replace for one case at a time;
 * creating is tried in a temporary folder.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>
#include "platform/core/DataDir.hpp"

namespace fs = std::filesystem;

namespace {
/// Sets or unsets an environment variable for one scope.
class EnvOverride {
public:
    // An empty optional unsets the variable, while an empty string sets it to nothing; the two are
    // separate cases below. The old value is copied because setenv may invalidate what getenv
    // returned. `name` is kept as a pointer, so it must outlive the object, as a literal does.
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvOverride() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};
} // namespace

// A relative XDG_DATA_HOME is passed over in favour of HOME, but a relative path on the command
// line is taken as it stands.
TEST(DataDir, ResolvesCommandLineThenXdgThenHome) {
    struct Case {
        std::optional<std::string> cli, xdg, home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/chosen", "/xdg", "/home/u", "/chosen"},
        {"relative/dir", "/xdg", "/home/u", "relative/dir"},
        {"", "/xdg", "/home/u", "/xdg/toyracer"}, // an empty option is no choice
        {std::nullopt, "/xdg", "/home/u", "/xdg/toyracer"},
        {std::nullopt, "", "/home/u", "/home/u/.local/share/toyracer"},
        {std::nullopt, "not/absolute", "/home/u", "/home/u/.local/share/toyracer"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/toyracer"},
    };
    for (const Case& c : cases) {
        // Both overrides last for one pass of the loop, so each case starts from the real
        // environment.
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(DataDir::resolve(c.cli), c.expected) << "cli=" << c.cli.value_or("<none>")
                                                        << " xdg=" << c.xdg.value_or("<unset>");
    }
}

TEST(DataDir, EnsureCreatesMissingDirectoriesAndExplainsFailures) {
    fs::path root = fs::path(testing::TempDir()) / ("toyracer_datadir_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // A plain file in the way can neither be the directory nor hold one.
    std::ofstream(root / "file") << "x";

    std::string error;
    EXPECT_TRUE(DataDir::ensure(root / "a" / "b", error)) << error;
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
    EXPECT_TRUE(DataDir::ensure(root / "a" / "b", error)) << "an existing directory is fine";

    for (const fs::path& bad : {root / "file", root / "file" / "sub"}) {
        // Cleared so that the text checked below comes from this call.
        error.clear();
        EXPECT_FALSE(DataDir::ensure(bad, error)) << bad;
        EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    }
    error.clear();
    EXPECT_FALSE(DataDir::ensure({}, error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(root);
}
