/*
 * Checks the three places a log line can go: captures held by a test, stderr and a file. The echo
 * switch and the open file are shared by the whole program, so the tests put the echo back on and
 * close the file they opened.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "platform/core/Log.hpp"

namespace fs = std::filesystem;

namespace {
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(Log, CapturesExactLinesOnlyWhileAlive) {
    Log::setEcho(false);
    Log::line("before");
    {
        auto outer = Log::capture();
        Log::line("Car Respawn");
        {
            // Captures nest: a line logged now reaches both, so `outer` lists it between its own
            // two.
            auto inner = Log::capture();
            Log::line("çalıştı");
            EXPECT_EQ(inner.lines(), std::vector<std::string>{"çalıştı"});
        }
        Log::line("player kazandı");
        EXPECT_EQ(outer.lines(), (std::vector<std::string>{"Car Respawn", "çalıştı", "player kazandı"}));
    }
    auto later = Log::capture();
    EXPECT_TRUE(later.lines().empty());
    Log::setEcho(true);
}

TEST(Log, EchoesToStderrOnlyWhenOn) {
    // Starts before the first line is logged, so stderr holds just what this test causes.
    testing::internal::CaptureStderr();
    Log::setEcho(true);
    Log::line("sesçaaaal");
    Log::setEcho(false);
    Log::line("hidden");
    std::string err = testing::internal::GetCapturedStderr();
    Log::setEcho(true);
    EXPECT_EQ(err, "sesçaaaal\n");
}

TEST(Log, AppendsToFileAndFlushesEachLine) {
    Log::setEcho(false);
    fs::path dir = fs::path(testing::TempDir()) / ("toyracer_log_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "toyracer.log";
    // Text from before the open must survive, which shows that the log appends instead of
    // truncating.
    std::ofstream(file) << "earlier run\n";

    ASSERT_TRUE(Log::openFile(file));
    Log::line("Car Respawn");
    Log::line("Çok güzel ışık");
    EXPECT_EQ(readAll(file), "earlier run\nCar Respawn\nÇok güzel ışık\n"); // visible before closing
    Log::closeFile();
    Log::line("not in the file");
    EXPECT_EQ(readAll(file), "earlier run\nCar Respawn\nÇok güzel ışık\n");

    // A failed open is itself logged, so the capture has to exist before the attempt to see the
    // message with the path.
    auto cap = Log::capture();
    EXPECT_FALSE(Log::openFile(dir)); // a directory cannot be a log file
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_NE(cap.lines()[0].find(dir.string()), std::string::npos);

    // A link in the log's place is refused, and its target stays as it was.
    const fs::path outside = dir / "outside.txt";
    std::ofstream(outside) << "not the log\n";
    const fs::path link = dir / "linked.log";
    fs::create_symlink(outside, link);
    EXPECT_FALSE(Log::openFile(link));
    EXPECT_NE(cap.lines().back().find("symbolic link"), std::string::npos);
    // The earlier file is closed and the link was refused, so this line has no file to go to.
    Log::line("must not reach the link's target");
    EXPECT_EQ(readAll(outside), "not the log\n");

    fs::remove_all(dir);
    Log::setEcho(true);
}
