/*
 * Writes small car tables as JSON to a temporary file and loads them back with CarTableFile::load.
 * The first test follows a value through its layers: the built-in default, then the table's
 * defaults, then what the car itself gives. The second feeds in one broken table after another and
 * expects an AssetError whose text names both the file and the path of the field at fault.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include "content/CarTableFile.hpp"
#include "platform/core/AssetNode.hpp"

namespace {
/// A file of its own per test and process: tests run side by side.
std::filesystem::path tableFile(const std::string& test) {
    return std::filesystem::temp_directory_path() / ("toyracer-cars-" + test + "-" + std::to_string(::getpid()) + ".json");
}
} // namespace

TEST(CarTableFile, ReadsTheSwitchesAndEveryCarOverTheDefaults) {
    const std::filesystem::path file = tableFile("read");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before load reads it.
    std::ofstream(file) << R"({"b_Countdown": false, "b_mobile": true, "mobileMaxSpeedOffset": 0.25,
        "defaults": {"mass": 12, "MaxSpeed": 2.5, "bodyColor": [0, 0, 1]},
        "inventoryItem": [
          {"Cars": [{"name": "A"}, {"name": "B", "shape": "Van", "MaxSpeed": 3.5, "bodyColor": [1, 0, 0, 0.5]}]},
          {"Cars": [{"name": "C", "com": [0, -0.1, 0.02], "curve_01": [[0, 1], [2, 4]]}]}]})";
    const CarTable t = CarTableFile::load(file);
    // Removed before the first check, so a failing ASSERT that leaves the test early does not
    // leave the file behind.
    std::filesystem::remove(file);
    EXPECT_FALSE(t.b_Countdown);
    EXPECT_TRUE(t.b_LapCounter) << "a switch left out keeps its default";
    EXPECT_TRUE(t.b_mobile);
    EXPECT_EQ(t.mobileMaxSpeedOffset, 0.25f);
    EXPECT_EQ(t.mobileWheelStearingOffsetReactivity, 0);
    // The sizes are asserted because the references below index into the slots.
    ASSERT_EQ(t.slots.size(), 2u);
    ASSERT_EQ(t.slots[0].size(), 2u);
    ASSERT_EQ(t.slots[1].size(), 1u);
    const CarTuning &a = t.slots[0][0], &b = t.slots[0][1], &c = t.slots[1][0];
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(a.mass, 12);
    EXPECT_EQ(a.MaxSpeed, 2.5f);
    // The three numbers in the defaults leave out alpha, which becomes 1; car B gives a fourth and
    // gets 0.5.
    EXPECT_EQ(a.bodyColor, Vec4(0, 0, 1, 1));
    // Neither the car nor the table's defaults name a shape, so this is the built-in one.
    EXPECT_EQ(a.shape, CarTuning::Shape::Coupe);
    EXPECT_EQ(b.mass, 12) << "what a car leaves out comes from the defaults";
    EXPECT_EQ(b.MaxSpeed, 3.5f);
    EXPECT_EQ(b.bodyColor, Vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(b.shape, CarTuning::Shape::Van);
    EXPECT_EQ(c.com, Vec3(0, -0.1f, 0.02f));
    // Halfway between the keys (0, 1) and (2, 4) a straight line gives 2.5. The duration is the
    // time of the last key.
    EXPECT_EQ(c.curve_01.evaluate(1), 2.5f);
    EXPECT_EQ(c.curve_01.duration(), 2);
}

TEST(CarTableFile, MalformedTableIsRefusedNamingTheFileAndField) {
    const std::filesystem::path file = tableFile("malformed");
    // A table that must be refused, and a piece of text that the error message has to contain.
    struct Case {
        const char* text;
        const char* where;
    };
    // 1e39 is valid JSON but beyond the largest float, about 3.4e38, so it is refused as not
    // finite. 1e30 does fit a float and meets the range check instead. A mass or wheel radius of 0
    // is refused, while a damper is turned down for being below 0.
    const Case cases[] = {
        {R"({"inventoryItem": [{"Cars": [{"name": "A", "MaxSpeed": "fast"}]}]})", "inventoryItem[0].Cars[0].MaxSpeed"},
        {R"({"inventoryItem": [{"Cars": [{"name": "A", "shape": "Boat"}]}]})", "inventoryItem[0].Cars[0].shape"},
        {R"({"inventoryItem": [{"Cars": []}]})", "inventoryItem[0].Cars"},
        {R"({"slots": []})", "inventoryItem"},
        {R"({"inventoryItem": [{"Cars": [{"name": "A", "curve_01": [[0]]}]}]})", "inventoryItem[0].Cars[0].curve_01[0]"},
        {R"({"inventoryItem": [{"Cars": [{"name": "A"}, {"name": "B", "MaxSpeed": 1e39}]}]})",
         "inventoryItem[0].Cars[1].MaxSpeed: must be a finite number"},
        {R"({"inventoryItem": [{"Cars": [{"name": "A", "bodyColor": [1, 0, -1e39]}]}]})",
         "inventoryItem[0].Cars[0].bodyColor[2]: must be a finite number"},
        {R"({"defaults": {"com": [0, 1e39, 0]}, "inventoryItem": [{"Cars": [{"name": "A"}]}]})",
         "defaults.com[1]: must be a finite number"},
        // What makes no car: nothing to roll on, no body, no spring, no mass; sizes that overflow a lap.
        {R"({"inventoryItem": [{"Cars": [{"name": "A", "wheelRadius": 0}]}]})",
         "inventoryItem[0].Cars[0].wheelRadius: must be above 0"},
        {R"({"inventoryItem": [{"Cars": [{"name": "A", "bodySize": [0.3, -0.1, 0.5]}]}]})",
         "inventoryItem[0].Cars[0].bodySize[1]: must be above 0"},
        {R"({"defaults": {"springConstant": -5}, "inventoryItem": [{"Cars": [{"name": "A"}]}]})",
         "defaults.springConstant: must be above 0"},
        {R"({"inventoryItem": [{"Cars": [{"name": "A", "damperConstant": -1}]}]})",
         "inventoryItem[0].Cars[0].damperConstant: must be 0 or more"},
        {R"({"inventoryItem": [{"Cars": [{"name": "A", "mass": 0}]}]})", "inventoryItem[0].Cars[0].mass: must be above 0"},
        {R"({"inventoryItem": [{"Cars": [{"name": "A", "MaxSpeed": 1e30}]}]})",
         "inventoryItem[0].Cars[0].MaxSpeed: must lie within"},
        {R"({"inventoryItem": [{"Cars": [{"name": "A", "com": [0, 20000, 0]}]}]})",
         "inventoryItem[0].Cars[0].com[1]: must lie within"},
        {R"({"inventoryItem": [)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Opening the file anew empties it, so a case sees nothing of the one before.
        std::ofstream(file) << c.text;
        try {
            CarTableFile::load(file);
            // Reached when load returns without throwing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const AssetError& e) {
            const std::string message = e.what();
            // Looks for the bare file name, so the message may give the directory or leave it out.
            EXPECT_NE(message.find(file.filename().string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.where), std::string::npos) << message;
        }
    }
    std::filesystem::remove(file);
}
