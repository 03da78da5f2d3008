/*
 * Tests opening web addresses, starting programs and quitting. The fixture swaps the launcher for
 * one that records argument lists, so openUrl can be followed up to the point of starting a
 * program without a browser appearing. One test calls startProgram directly and does start a
 * process.
 */
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <thread>
#include "platform/system/SystemServices.hpp"
#include "support/EngineFixture.hpp"

namespace {
class SystemServicesTest : public EngineFixture {
protected:
    SystemServicesTest() {
        // Reports success after recording, so a false result from openUrl in the refusal test
        // comes from the address check and not from the launcher.
        SystemServices::setLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    // The recording launcher holds a pointer to this fixture and must not stay installed after it
    // is gone.
    ~SystemServicesTest() override { SystemServices::setLauncher(nullptr); }
    std::vector<std::vector<std::string>> launched;
};

TEST_F(SystemServicesTest, RefusesAnythingButAPlainWebAddress) {
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "http://x y",
        "; rm -rf ~",
        "https://example.org/\n--help",
        "https://example.org/\tpage",
        "ftp://example.org",
        "http://",
        "https:///path",
        "-https://example.org",
        "mailto:someone@example.org",
        "https://example.org/caf\xc3\xa9",
    };
    for (const char* address : refused) {
        auto capture = Log::capture();
        EXPECT_FALSE(SystemServices::openUrl(address)) << address;
        ASSERT_EQ(capture.lines().size(), 1u) << address;
        EXPECT_NE(capture.lines()[0].find("refused"), std::string::npos);
        // Some refused addresses contain a line break, which must not reach the log as it is and
        // start a second line there.
        EXPECT_EQ(capture.lines()[0].find('\n'), std::string::npos) << "the log line stays one line";
    }
    // Refusal has to come before launching: none of the addresses got as far as an argument list.
    EXPECT_TRUE(launched.empty());
}

TEST_F(SystemServicesTest, OpensWebAddressesAsOneArgumentOfTheOpener) {
    const std::string accepted[] = {
        "https://example.org/privacy-policy",
        "HTTP://example.org",
        "https://example.org/a?b=1&c=$(whoami);d#top",
    };
    for (const std::string& address : accepted) EXPECT_TRUE(SystemServices::openUrl(address)) << address;
    ASSERT_EQ(launched.size(), std::size(accepted));
    // The address is passed on unchanged as a single argument, so the upper-case scheme is kept
    // and "$(whoami)" and ";" remain plain text.
    for (std::size_t i = 0; i < launched.size(); ++i)
        EXPECT_EQ(launched[i], (std::vector<std::string>{"xdg-open", accepted[i]}));
}

TEST_F(SystemServicesTest, ALauncherThatFailsIsReported) {
    SystemServices::setLauncher([](const std::vector<std::string>&) { return false; });
    auto capture = Log::capture();
    EXPECT_FALSE(SystemServices::openUrl("https://example.org"));
    // The address is valid here, so the one log line is about the launcher's failure.
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SystemServicesTest, TheRealLauncherStartsProgramsWithoutAShell) {
    const auto marker = std::filesystem::temp_directory_path() / ("toyracer-spawn-" + std::to_string(::getpid()));
    std::filesystem::remove(marker);
    // `touch` gets the odd name as one argument: no shell splits or expands it.
    const std::string name = marker.string() + " $(echo no);x";
    ASSERT_TRUE(SystemServices::startProgram({"touch", name}));
    // The program may still be running when startProgram returns, so the file is awaited for up to
    // 200 steps of 10 ms, about two seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(name));
    std::filesystem::remove(name);
    // A program that does not exist is reported to the caller as false, and so is an empty
    // argument list, which names no program.
    EXPECT_FALSE(SystemServices::startProgram({"/nonexistent/toyracer-opener"}));
    EXPECT_FALSE(SystemServices::startProgram({}));
}

TEST_F(SystemServicesTest, QuitStopsTheEngineAfterTheFrame) {
    // Quitting is a request that the engine can be asked about, so the call returns and the test
    // goes on.
    SystemServices::quit();
    EXPECT_TRUE(engine.quitRequested());
}
} // namespace
