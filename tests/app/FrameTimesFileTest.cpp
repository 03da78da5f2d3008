/*
 * Checks the CSV of frame times: rows are added one frame at a time, and a failure is reported by
 * open() or, for buffered rows, by close(). Real files are used so that the system's own write
 * errors come into play.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "app/FrameTimesFile.hpp"

namespace fs = std::filesystem;

TEST(FrameTimesFile, OneRowPerTimedFrameWithNamesQuotedAsCsvWants) {
    const fs::path path = fs::temp_directory_path() / ("toyracer-frametimes-" + std::to_string(getpid()) + ".csv");
    std::ostringstream err;
    FrameTimesFile file;
    ASSERT_TRUE(file.open(path, err));
    // Writes no row but still takes a number, so the first row below is frame 1.
    file.add("Pinewood", {}); // the first frame: nothing to time it from
    file.add("Pinewood", {16.6667, 12.25, 3.5, 2});
    file.add("My \"Loop\", reversed", {33.3, 30.0, 0.25, 1});
    ASSERT_TRUE(file.close(err));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(path);
    // Times are rounded to three decimals, 16.6667 to 16.667. A name with quotes or commas is
    // quoted, and its inner quotes are doubled.
    EXPECT_EQ(text.str(), "frame,scene,interval_ms,work_ms,swap_ms,quality\n"
                          "1,Pinewood,16.667,12.250,3.500,2\n"
                          "2,\"My \"\"Loop\"\", reversed\",33.300,30.000,0.250,1\n");
    EXPECT_TRUE(err.str().empty());
}

TEST(FrameTimesFile, APlaceThatCannotBeWrittenIsSaidSo) {
    std::ostringstream err;
    FrameTimesFile file;
    EXPECT_FALSE(file.open(fs::temp_directory_path(), err)) << "a directory";
    EXPECT_NE(err.str().find("--frame-times: cannot write"), std::string::npos) << err.str();

    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
    FrameTimesFile full;
    // Linux lets /dev/full be opened but fails each write to it for lack of space, so the error
    // appears only when close() flushes the rows.
    ASSERT_TRUE(full.open("/dev/full", err)) << "opens; the rows wait in the buffer";
    full.add("Pinewood", {});
    full.add("Pinewood", {16.7, 10, 1, 2});
    EXPECT_FALSE(full.close(err)) << "a full disk is not a success";
    EXPECT_NE(err.str().find("could not write all of /dev/full"), std::string::npos) << err.str();
}
