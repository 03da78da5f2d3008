/*
 * Checks the reading of JSON data files through AssetNode: which values each reader accepts, when
 * a default applies, which files are refused before parsing, and the exact text of the errors.
 * Most tests build a tiny cars.json in memory, step down to its first car and read the field "v".
 * A node carries its file name and path along, so an AssetError can name the place, such as
 * cars[0].v[1].
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include "platform/core/AssetNode.hpp"

namespace {
enum class Shape { Coupe, Van, Racer };

// The first argument is the noun used in the error text, and the listed names appear there in this
// order: unknown shape "Boat" (Coupe, Van or Racer).
Shape shape(const AssetNode& n) {
    return n.asEnum<Shape>("shape", {{"Coupe", Shape::Coupe}, {"Van", Shape::Van}, {"Racer", Shape::Racer}});
}

/// The entry cars[0] of a file whose field "v" holds `value`.
AssetNode car(const std::string& value) {
    // `value` is pasted in as raw JSON, so a string must bring its own quotes. The root is a
    // temporary, so the returned node has to stay usable without it.
    return AssetNode::parse(R"({"cars": [{"v": )" + value + "}]}", "cars.json")["cars"].at(0);
}
} // namespace

TEST(AssetNode, ReadersTakeTheValuesTheyDescribe) {
    EXPECT_EQ(car("2.5")["v"].asFloat(), 2.5f);
    EXPECT_EQ(car("3")["v"].asFloat(), 3.0f) << "a whole number is a number too";
    // Passing through a float would give about 0.100000001, which is not equal to the double 0.1.
    EXPECT_EQ(car("0.1")["v"].asDouble(), 0.1) << "not rounded to a float";
    // This is 2^32 - 1, the largest 32-bit unsigned value and too large for a signed int.
    EXPECT_EQ(car("4294967295")["v"].asUnsigned(), 4294967295u);
    EXPECT_EQ(car("[1, -2]")["v"].asVec2(), Vec2(1, -2));
    EXPECT_EQ(car("[1, 2, 3]")["v"].asVec3(), Vec3(1, 2, 3));
    // The 7 fills the fourth place when the list has three numbers and is ignored when it has
    // four, as the next line shows.
    EXPECT_EQ(car("[1, 2, 3]")["v"].asVec3Or4("bank", 7), Vec4(1, 2, 3, 7));
    EXPECT_EQ(car("[1, 2, 3, 4]")["v"].asVec3Or4("bank", 7), Vec4(1, 2, 3, 4));
    EXPECT_EQ(car("[0.5, 0.25, 0]")["v"].asColor(), Vec4(0.5f, 0.25f, 0, 1)) << "opaque unless told";
    EXPECT_EQ(car("[0.5, 0.25, 0, 0.75]")["v"].asColor(), Vec4(0.5f, 0.25f, 0, 0.75f));
    EXPECT_EQ(shape(car(R"("Van")")["v"]), Shape::Van);
    EXPECT_EQ(shape(car(R"("Racer")")["v"]), Shape::Racer);
}

TEST(AssetNode, OptionalFieldsKeepTheirDefaultOnlyWhenAbsent) {
    // The object holds "v" alone, so "accent" and "size" are the absent fields and must come back
    // as the defaults passed in.
    const AssetNode n = car("[0.1, 0.2, 0.3]");
    EXPECT_EQ(n.getColor("accent", Vec4(1, 1, 1, 0.5f)), Vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(n.getVec3("size", Vec3(4)), Vec3(4));
    EXPECT_EQ(n.getColor("v", Vec4(1)), Vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(n.getVec3("v", Vec3(4)), Vec3(0.1f, 0.2f, 0.3f));
}

TEST(AssetNode, ANumberPastTheDoubleRangeIsAnUnreadableFile) {
    try {
        // A double ends near 1.8e308, so 1e999 fails in parsing and the message has no field path.
        // By contrast 1e39 parses as a double and fails only when read as a float, whose limit is
        // near 3.4e38.
        AssetNode::parse(R"({"v": 1e999})", "cars.json");
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_THAT(e.what(), testing::StartsWith("cars.json: not valid JSON"));
    }
}

TEST(AssetNode, OnlyRegularFilesOfASaneSizeAreRead) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("toyracer-assetnode-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path fifo = dir / "track.json";
    // No process writes to this FIFO, so a loader that opened it would make the test hang rather
    // than fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = dir / "huge.json";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is resized. One byte over the limit is enough to be refused.
    std::ofstream(huge) << "{}";
    fs::resize_file(huge, AssetNode::kMaxFileBytes + 1); // sparse: no disk is used
    struct Case {
        fs::path file;
        const char* message;
    };
    // A FIFO would block the open and a device never end: both are refused before opening.
    for (const Case& c : {Case{fifo, "not a regular file"}, Case{"/dev/zero", "not a regular file"},
                          Case{dir, "not a regular file"}, Case{huge, "is larger than a data file may be"}}) {
        try {
            AssetNode::loadFile(c.file);
            // Records the failure without leaving the test, so the other cases and the removal of
            // the folder still run.
            ADD_FAILURE() << "read " << c.file;
        } catch (const AssetError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.file.string() + ": "));
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
        }
    }
    fs::remove_all(dir);
}

TEST(AssetNode, RefusedValuesNameTheFileAndTheFieldPath) {
    struct Case {
        const char* value;
        // Receives the car, not its field, so a case can also test the get readers and a missing
        // field.
        std::function<void(const AssetNode&)> read;
        const char* message;
    };
    // These readers are shared by several rows; rows with a reader of their own spell it out in
    // place.
    const auto number = [](const AssetNode& n) { n["v"].asFloat(); };
    const auto vec3 = [](const AssetNode& n) { n["v"].asVec3(); };
    const auto color = [](const AssetNode& n) { n.getColor("v", Vec4(1)); };
    // The rows cover a wrong type, a number out of range, a wrong list length, a bad element and
    // an unknown or missing name. A wrong length is reported at the list, a bad element at its
    // index: [1, "2", 3] fails at cars[0].v[1].
    const std::vector<Case> cases = {
        {R"("fast")", number, "cars.json: cars[0].v: expected a number, found a string"},
        {"1e39", number, "cars.json: cars[0].v: must be a finite number"}, // past the float range
        {"-1e39", [](const AssetNode& n) { n.getFloat("v", 0); }, "cars.json: cars[0].v: must be a finite number"},
        {"[]", [](const AssetNode& n) { n["v"].asDouble(); }, "cars.json: cars[0].v: expected a number, found a list"},
        {"-1", [](const AssetNode& n) { n["v"].asUnsigned(); },
         "cars.json: cars[0].v: expected a whole number of 0 or more, found a number"},
        {"1.5", [](const AssetNode& n) { n["v"].asUnsigned(); },
         "cars.json: cars[0].v: expected a whole number of 0 or more, found a number"},
        {"4294967296", [](const AssetNode& n) { n["v"].asUnsigned(); }, "cars.json: cars[0].v: must be at most 4294967295"},
        {"4294967307", [](const AssetNode& n) { n["v"].asInt(); }, // would wrap round to 11
         "cars.json: cars[0].v: must lie between -2147483648 and 2147483647"},
        {"-2147483649", [](const AssetNode& n) { n.getInt("v", 0); },
         "cars.json: cars[0].v: must lie between -2147483648 and 2147483647"},
        {"[1, 2]", vec3, "cars.json: cars[0].v: expected a list of 3 numbers"},
        {"[1, 2, 3, 4]", vec3, "cars.json: cars[0].v: expected a list of 3 numbers"},
        {R"({"x": 1})", vec3, "cars.json: cars[0].v: expected a list of 3 numbers"},
        {R"([1, "2", 3])", vec3, "cars.json: cars[0].v[1]: expected a number, found a string"},
        {"[1, 2, 1e39]", [](const AssetNode& n) { n.getVec3("v", Vec3(0)); },
         "cars.json: cars[0].v[2]: must be a finite number"},
        {"[1]", [](const AssetNode& n) { n["v"].asVec2(); }, "cars.json: cars[0].v: expected a list of 2 numbers"},
        {"[1, 1e39]", [](const AssetNode& n) { n["v"].asVec2(); }, "cars.json: cars[0].v[1]: must be a finite number"},
        {"[1, 2, 3, 4, 5]", [](const AssetNode& n) { n["v"].asVec3Or4("bank", 0); },
         "cars.json: cars[0].v: expected a list of 3 numbers [x, y, z], or 4 with the bank"},
        {"[1, 2, 3, 1e39]", [](const AssetNode& n) { n["v"].asVec3Or4("bank", 0); },
         "cars.json: cars[0].v[3]: must be a finite number"},
        {"[1, 0]", color, "cars.json: cars[0].v: expected a colour [r, g, b] or [r, g, b, a]"},
        {"[1, 0, 0, 1, 1]", color, "cars.json: cars[0].v: expected a colour [r, g, b] or [r, g, b, a]"},
        {"[1, 0, 1e39]", color, "cars.json: cars[0].v[2]: must be a finite number"},
        {"[1, true, 0]", color, "cars.json: cars[0].v[1]: expected a number, found true/false"},
        {R"("Boat")", [](const AssetNode& n) { shape(n["v"]); },
         R"(cars.json: cars[0].v: unknown shape "Boat" (Coupe, Van or Racer))"},
        {R"("van")", [](const AssetNode& n) { shape(n["v"]); },
         R"(cars.json: cars[0].v: unknown shape "van" (Coupe, Van or Racer))"},
        {"2", [](const AssetNode& n) { shape(n["v"]); }, "cars.json: cars[0].v: expected a string, found a number"},
        {"2", [](const AssetNode& n) { n["size"].asVec3(); }, "cars.json: cars[0].size: missing field"},
    };
    for (const Case& c : cases) {
        // The messages repeat between rows, so the trace adds the JSON value that tells which row
        // failed.
        SCOPED_TRACE(c.value);
        try {
            // Parsing happens inside the try as well, so a value that failed to parse would show
            // up as a wrong message instead of ending the test.
            c.read(car(c.value));
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            // Compares the whole text, so a change of wording in AssetNode has to be made here
            // too.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}
