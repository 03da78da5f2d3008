/*
 * Checks the difficulty table from two sides: loading it from JSON, both the shipped file and
 * broken ones, and picking the entry that the stored preference points at. The loading tests need
 * no engine; the selection test uses a scene and an in-memory store.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include "data/PrefKeys.hpp"
#include "platform/core/AssetDir.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/system/Prefs.hpp"
#include "race/DifficultyManager.hpp"
#include "support/EngineFixture.hpp"

TEST(DifficultyTable, ShippedTableHasThreeLevelsForThreeBots) {
    const auto table = DifficultyManager::loadTable(AssetDir::path() / "difficulties.json");
    // Fatal on a mismatch, because entries 0 and 2 are indexed below.
    ASSERT_EQ(table.size(), 3u);
    for (const auto& d : table) {
        EXPECT_EQ(d.addGlobalSpeedOffset.size(), 3u);
        EXPECT_EQ(d.rotationOffset.size(), 3u);
        for (int r : d.waypointSuccesRate) EXPECT_TRUE(r >= 0 && r <= 100);
    }
    // Harder levels are faster and miss less often.
    EXPECT_LT(table[0].addGlobalSpeedOffset[0], table[2].addGlobalSpeedOffset[0]);
    EXPECT_LT(table[0].speedSuccesRate[0], table[2].speedSuccesRate[0]);
}

TEST(DifficultyTable, MalformedFileNamesFileAndField) {
    const auto file = std::filesystem::temp_directory_path() / "toyracer_bad_difficulties.json";
    // Each case pairs a broken file with the field its error must name: one left out, one with a
    // single entry beside two speed offsets, one with text for a number, and a wrong top-level
    // key.
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"difficulties": [{"addGlobalSpeedOffset": [0, 0]}]})", "waypointSuccesRate"},
        {R"({"difficulties": [{"addGlobalSpeedOffset": [0, 0], "waypointSuccesRate": [1]}]})", "waypointSuccesRate"},
        {R"({"difficulties": [{"addGlobalSpeedOffset": ["fast"]}]})", "addGlobalSpeedOffset[0]"},
        {R"({"levels": []})", "difficulties"},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // loadTable opens the file. Each round overwrites the last.
        std::ofstream(file) << c.json;
        try {
            DifficultyManager::loadTable(file);
            // Reached only when nothing was thrown; the loop still goes on to the next case.
            ADD_FAILURE() << c.json;
        } catch (const AssetError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("toyracer_bad_difficulties.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
    std::filesystem::remove(file);
}

class DifficultyManagerTest : public EngineFixture {};

TEST_F(DifficultyManagerTest, SelectedFollowsTheStoredChoice) {
    Prefs::openInMemory();
    auto* dm = scene().create("Game_Manager").add<DifficultyManager>();
    dm->difficulties.resize(3);
    dm->difficulties[2].addGlobalSpeedOffset = {0.5f};
    EXPECT_EQ(dm->selected(), &dm->difficulties[0]); // no key: Easy
    Prefs::setInt(PrefKeys::DifficultyChoise, 2);
    EXPECT_EQ(dm->selected()->addGlobalSpeedOffset, std::vector<float>{0.5f});
    // The table has indices 0 to 2, so 3 is the first one past the end. The result is null, which
    // a caller has to expect.
    Prefs::setInt(PrefKeys::DifficultyChoise, 3);
    EXPECT_EQ(dm->selected(), nullptr);
}
