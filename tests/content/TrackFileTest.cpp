/*
 * Feeds track descriptions to the parser and checks what it reads, what it fills in by default and
 * how it words a refusal. Most tests take a small valid JSON track, change one thing and parse its
 * text again, so a failure points at that one change. The remaining tests write files to a
 * temporary folder or read the installed tracks, to cover lookup and loading from disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "content/TrackFile.hpp"
#include "platform/core/AssetNode.hpp"

namespace {
/// A small valid track: a 40-unit square route.
nlohmann::json minimalTrack() {
    // Fields such as laps, displayName and roadWidth are left out, so this track also exercises
    // their defaults. Tests rely on its exact shape: four waypoints, four grid slots, two
    // surfaces, one section and one prop.
    return nlohmann::json::parse(R"({
      "name": "Square",
      "waypoints": [[0, 0, 0], [0, 0, 10], [10, 0, 10], [10, 0, 0]],
      "startLine": 0.5,
      "startGrid": [{"distance": -1}, {"distance": -1.5, "offset": 0.4}, {"distance": -2}, {"distance": -2.5}],
      "surfaces": [{"tag": "Asphalt"}, {"tag": "Dirt", "GripForward": 0.8}],
      "sections": [{"from": 1, "to": 2, "surface": "Dirt"}],
      "props": [{"shape": "tree", "position": [5, 0, 5]}]
    })");
}

/// A figure of eight (x = 12 sin t, z = 6 sin 2t) whose two stretches through the crossing
/// at the origin lie `2 * lift` apart in height.
nlohmann::json figureEight(float lift) {
    nlohmann::json j = minimalTrack();
    j["name"] = "Eight";
    // The section refers to the square's waypoints 1 to 2, so it goes together with them.
    j.erase("sections");
    j["waypoints"] = nlohmann::json::array();
    for (int k = 0; k < 28; ++k) {
        // Point 0 (t = 0) and point 14 (t = pi) both fall on the origin, at heights +lift and
        // -lift. With a lift of 0.9 the levels are 1.8 apart.
        const float t = 6.2831853f * static_cast<float>(k) / 28;
        j["waypoints"].push_back({12 * std::sin(t), lift * std::cos(t), 6 * std::sin(2 * t)});
    }
    return j;
}

// Returns the parser's message, or "accepted" if it raised none, so a track that should be refused
// shows up as a plain text mismatch. Only AssetError is caught; any other exception escapes and
// fails the test.
std::string failure(const nlohmann::json& j) {
    try {
        TrackFile::parse(j.dump(), "bad.json");
    } catch (const AssetError& e) {
        return e.what();
    }
    return "accepted";
}
} // namespace

TEST(TrackFile, ReadsEveryFieldOfAValidTrack) {
    TrackData t = TrackFile::parse(minimalTrack().dump(), "square.json");
    EXPECT_EQ(t.name, "Square");
    EXPECT_EQ(t.waypoints.size(), 4u);
    EXPECT_FLOAT_EQ(t.startLineDistance, 0.5f);
    ASSERT_EQ(t.startGrid.size(), 4u);
    EXPECT_FLOAT_EQ(t.startGrid[1].offset, 0.4f);
    ASSERT_EQ(t.surfaces.size(), 2u);
    EXPECT_FLOAT_EQ(t.surfaces[1].grip.GripForward, 0.8f);
    ASSERT_EQ(t.sections.size(), 1u);
    EXPECT_EQ(t.sections[0].surface, "Dirt");
    ASSERT_EQ(t.props.size(), 1u);
    EXPECT_EQ(t.props[0].shape, TrackData::PropShape::Tree);
    // The JSON gives no laps, so this is the default.
    EXPECT_EQ(t.laps, 3);
}

TEST(TrackFile, MenuFieldsHaveDefaultsAndAreRead) {
    nlohmann::json j = minimalTrack();
    // Without a displayName the menu shows the track's own name.
    TrackData plain = TrackFile::parse(j.dump(), "square.json");
    EXPECT_EQ(plain.displayName, "Square");
    EXPECT_FALSE(plain.openAtStart);
    EXPECT_EQ(plain.menuOrder, 0);
    EXPECT_TRUE(plain.leaderboard.empty());

    j["displayName"] = "Square Loop";
    j["open"] = true;
    j["menuOrder"] = 3;
    // nlohmann turns a brace list into an object only when each element is a pair that starts with
    // a string. The inner lists therefore become objects and the outer one an array of two
    // entries.
    j["leaderboard"] = {{{"name", "ACE"}, {"time", 83.4567}}, {{"name", "B B"}, {"time", 90}}};
    TrackData t = TrackFile::parse(j.dump(), "square.json");
    EXPECT_EQ(t.name, "Square");
    EXPECT_EQ(t.displayName, "Square Loop");
    EXPECT_TRUE(t.openAtStart);
    EXPECT_EQ(t.menuOrder, 3);
    ASSERT_EQ(t.leaderboard.size(), 2u);
    EXPECT_EQ(t.leaderboard[0].name, "ACE");
    // 83.4567 s is 83456.7 ms, which cutting off the fraction would turn into 83456.
    EXPECT_EQ(t.leaderboard[0].milliseconds, 83457) << "seconds rounded to whole milliseconds";
    EXPECT_EQ(t.leaderboard[1].name, "B B");
    EXPECT_EQ(t.leaderboard[1].milliseconds, 90000);
}

TEST(TrackFile, MalformedTracksNameTheFileAndTheField) {
    struct Case {
        const char* what;
        // Damages a valid track in place, ideally in one respect only, because the parser reports
        // a single problem.
        std::function<void(nlohmann::json&)> spoil;
        // Only the start of the expected message: file name, path of the field and the first words
        // of the reason. The rest of the wording may change freely.
        const char* message;
    };
    // Several values sit just past a limit. The section end of 4 fails because four waypoints are
    // numbered 0 to 3. The entries of 1e39 fit a double, so they are valid JSON numbers, but they
    // exceed the largest float of about 3.4e38. A waypoint's fourth number is its bank, so four
    // numbers are allowed and five are not.
    const std::vector<Case> cases = {
        {"no name", [](auto& j) { j.erase("name"); }, "bad.json: name: missing field"},
        {"short waypoint", [](auto& j) { j["waypoints"][2] = {1, 2}; }, "bad.json: waypoints[2]: expected a list of 3"},
        {"text coordinate", [](auto& j) { j["waypoints"][1][0] = "x"; }, "bad.json: waypoints[1][0]: expected a number"},
        {"three waypoints", [](auto& j) { j["waypoints"].erase(3); }, "bad.json: waypoints: a closed route needs"},
        {"repeated waypoint", [](auto& j) { j["waypoints"][1] = j["waypoints"][0]; }, "bad.json: waypoints[1]: same place"},
        {"line before the wrap", [](auto& j) { j["startLine"] = -1; }, "bad.json: startLine: must lie just past"},
        {"three grid slots", [](auto& j) { j["startGrid"].erase(3); }, "bad.json: startGrid: needs at least 4"},
        {"grid row shorter than a car",
         [](auto& j) { j["startGrid"][3]["distance"] = -1.9; }, "bad.json: startGrid[3].distance: must lie one grid row"},
        {"slot past the line", [](auto& j) { j["startGrid"][2]["distance"] = 1; }, "bad.json: startGrid[2].distance:"},
        {"slot off the road", [](auto& j) { j["startGrid"][0]["offset"] = 9; }, "bad.json: startGrid[0].offset:"},
        {"unknown surface", [](auto& j) { j["sections"][0]["surface"] = "Ice"; }, "bad.json: sections[0].surface:"},
        {"section past the end", [](auto& j) { j["sections"][0]["to"] = 4; }, "bad.json: sections[0].to:"},
        {"repeated surface", [](auto& j) { j["surfaces"][1]["tag"] = "Asphalt"; }, "bad.json: surfaces[1].tag:"},
        {"unknown prop", [](auto& j) { j["props"][0]["shape"] = "cone"; }, "bad.json: props[0].shape: unknown shape"},
        {"no laps", [](auto& j) { j["laps"] = 0; }, "bad.json: laps: must be at least 1"},
        {"bank too steep", [](auto& j) { j["waypoints"][1] = {0, 0, 10, 35}; }, "bad.json: waypoints[1][3]: bank must lie"},
        {"five numbers", [](auto& j) { j["waypoints"][1] = {0, 0, 10, 5, 1}; }, "bad.json: waypoints[1]: expected a list of 3"},
        {"negative width", [](auto& j) { j["roadWidth"] = -2; }, "bad.json: roadWidth: must be greater than 0"},
        {"offset past the float range", [](auto& j) { j["startGrid"][1]["offset"] = 1e39; },
         "bad.json: startGrid[1].offset: must be a finite number"},
        {"grip past the float range", [](auto& j) { j["surfaces"][1]["GripForward"] = -1e39; },
         "bad.json: surfaces[1].GripForward: must be a finite number"},
        {"two-number colour", [](auto& j) { j["props"][0]["color"] = {1, 0}; },
         "bad.json: props[0].color: expected a colour [r, g, b] or [r, g, b, a]"},
        {"empty display name", [](auto& j) { j["displayName"] = ""; }, "bad.json: displayName: must not be empty"},
        {"open as text", [](auto& j) { j["open"] = "yes"; }, "bad.json: open: expected"},
        // A comma would split the stored leaderboard record in two.
        {"comma in a leaderboard name", [](auto& j) { j["leaderboard"] = {{{"name", "A,B"}, {"time", 90}}}; },
         "bad.json: leaderboard[0].name: must not contain a comma"},
        {"long leaderboard name", [](auto& j) { j["leaderboard"] = {{{"name", "ABCDEF"}, {"time", 90}}}; },
         "bad.json: leaderboard[0].name: must have 1 to 5"},
        {"leaderboard time of nothing", [](auto& j) { j["leaderboard"] = {{{"name", "ACE"}, {"time", 0}}}; },
         "bad.json: leaderboard[0].time: must lie between"},
        {"leaderboard without time", [](auto& j) { j["leaderboard"] = {{{"name", "ACE"}}}; },
         "bad.json: leaderboard[0].time: missing field"},
        {"colour past 1", [](auto& j) { j["props"][0]["color"] = {0.2, 1.5, 0}; },
         "bad.json: props[0].color[1]: a colour entry must lie between 0 and 1"},
        {"negative colour", [](auto& j) { j["groundColor"] = {-0.1, 0.5, 0}; },
         "bad.json: groundColor[0]: a colour entry must lie between 0 and 1"},
        {"waypoints without end",
         [](auto& j) {
             // The 4 existing waypoints plus 497 make 501, one too many. They advance by 0.5 in x
             // up to 268, so they stay distinct and within ±1000, and the count is what gets
             // reported.
             for (int k = 0; k < 497; ++k) j["waypoints"].push_back({20 + k * 0.5, 0, k % 2});
         },
         "bad.json: waypoints: has 501 entries; at most 500"},
        {"props without end",
         [](auto& j) {
             // One prop is there already, so 1000 more make 1001.
             for (int k = 0; k < 1000; ++k) j["props"].push_back({{"shape", "box"}, {"position", {0, 0, 0}}});
         },
         "bad.json: props: has 1001 entries; at most 1000"},
        {"waypoint far away", [](auto& j) { j["waypoints"][2] = {10, 0, 1e7}; },
         "bad.json: waypoints[2][2]: must lie within ±1000"},
        {"prop far away", [](auto& j) { j["props"][0]["position"] = {-5000, 0, 0}; },
         "bad.json: props[0].position[0]: must lie within ±1000"},
        {"huge prop", [](auto& j) { j["props"][0]["size"] = {1, 1e30, 1}; },
         "bad.json: props[0].size: every entry must be at most 200"},
        {"road of 1e30", [](auto& j) { j["roadWidth"] = 1e30; }, "bad.json: roadWidth: must be at most 20"},
        {"road wider than its bends", [](auto& j) { j["roadWidth"] = 12; },
         "bad.json: waypoints[0]: the bend here turns on a radius of"},
        {"walls without end", [](auto& j) { j["walls"] = {{"height", 1e20}}; }, "bad.json: walls.height: must be at most 10"},
        {"sensors without end",
         [](auto& j) {
             // The small track has no "ai" entry; indexing creates it, and the list is filled from
             // empty, hence 501 rounds here.
             j["ai"]["sensors"] = nlohmann::json::array();
             for (int k = 0; k < 501; ++k)
                 j["ai"]["sensors"].push_back({{"whatray", 1}, {"center", {0, 0, 0}}, {"size", {1, 1, 1}}});
         },
         "bad.json: ai.sensors: has 501 entries; at most 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one case's damage out of the next.
        nlohmann::json j = minimalTrack();
        c.spoil(j);
        EXPECT_THAT(failure(j), testing::StartsWith(c.message));
    }
}

TEST(TrackFile, BrokenJsonNamesTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "toyracer_trackfile_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "broken.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before load()
    // opens the file. It breaks off after a key, where a value must follow.
    std::ofstream(file) << "{ \"name\": ";
    try {
        TrackFile::load(file);
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        // The message starts with the bare file name, not with the path of the temporary folder.
        EXPECT_THAT(e.what(), testing::StartsWith("broken.json: not valid JSON"));
    }
    std::filesystem::remove_all(dir);
}

TEST(TrackFile, ResolvesByNameByFileStemAndByPath) {
    // A different folder from the previous test's, so neither removes the other's files.
    const auto dir = std::filesystem::temp_directory_path() / "toyracer_trackfile_resolve";
    std::filesystem::create_directories(dir);
    // The file's stem differs from the name inside it, so "Square" can match only by the track's
    // name and "square_loop" only by the stem.
    std::ofstream(dir / "square_loop.json") << minimalTrack().dump();
    EXPECT_EQ(TrackFile::resolve("Square", dir)->name, "Square");
    EXPECT_EQ(TrackFile::resolve("square_loop", dir)->name, "Square");
    EXPECT_EQ(TrackFile::resolve((dir / "square_loop.json").string(), dir)->name, "Square");
    // A name or path that leads nowhere gives an empty result instead of an exception.
    EXPECT_FALSE(TrackFile::resolve("Nowhere", dir));
    EXPECT_FALSE(TrackFile::resolve((dir / "missing.json").string(), dir));
    std::filesystem::remove_all(dir);
}

TEST(TrackFile, BankedWaypointsGiveTheRoadItsBanking) {
    nlohmann::json j = minimalTrack();
    EXPECT_TRUE(TrackFile::parse(j.dump(), "flat.json").banking.empty()) << "no bank anywhere: a flat road";
    // The optional fourth number is the bank in degrees, and its sign chooses the side that is
    // raised.
    j["waypoints"][1] = {0, 0, 10, 12};
    j["waypoints"][2] = {10, 0, 10, -8.5};
    const TrackData t = TrackFile::parse(j.dump(), "banked.json");
    // Once one waypoint is banked, the list has an entry for every waypoint, with 0 for those that
    // give only three numbers.
    EXPECT_EQ(t.banking, (std::vector<float>{0, 12, -8.5f, 0}));
    EXPECT_EQ(t.waypoints[1], (Vec3{0, 0, 10}));
}

TEST(TrackFile, ARoadMayCrossItselfOnlyAtBridgeHeight) {
    EXPECT_EQ(failure(figureEight(0.9f)), "accepted") << "1.8 between the levels";
    // With no lift both stretches pass through the origin at the same height, so the message gives
    // 0.00 between them.
    EXPECT_THAT(failure(figureEight(0)),
                testing::StartsWith("bad.json: waypoints: the road meets itself near (0.0, 0.0) with 0.00 between"));
    // A lift of 0.5 leaves 1.0 between the levels, which is short of the 1.5 a bridge needs.
    EXPECT_THAT(failure(figureEight(0.5f)), testing::HasSubstr("a bridge needs 1.5"));
}

TEST(TrackFile, InstalledTracksAreValid) {
    std::vector<std::string> names;
    for (const TrackData& t : TrackFile::loadAll()) names.push_back(t.name);
    // The comparison is exact and in order, so a newly installed track must be added here in its
    // alphabetical place.
    EXPECT_EQ(names, (std::vector<std::string>{"Crossover", "Dunes", "Harbour", "Pinewood", "Speedway", "Switchback"}));
}
