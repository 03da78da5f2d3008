/*
 * Tests how default key bindings reach the preferences, from the built-in table or from an asset,
 * and how the asset file is checked on loading. Each test starts with an in-memory store, lets
 * InputDefaults write into it and reads single keys back through stored. The writer argument
 * selects the race scene's or the remapping screen's defaults, which differ for player 2's
 * keyboard. An incomplete asset is not mixed with the table, while an incomplete set of stored
 * keys is filled in without touching those present.
 */
#include <gtest/gtest.h>
#include <fstream>
#include "input/BindingKey.hpp"
#include "input/DefaultInputsValues.hpp"
#include "input/InputDefaults.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/system/Prefs.hpp"

namespace {
using Writer = InputDefaults::Writer;

class InputDefaultsTest : public ::testing::Test {
protected:
    InputDefaultsTest() { Prefs::openInMemory(); }
    // The fallback "<missing>" separates a key that was never written from one stored as an empty
    // string, which many actions have.
    static std::string stored(int player, std::string_view device, std::string_view action) {
        return Prefs::getString(BindingKey::make(player, device, action), "<missing>");
    }
};

// One action's expected bindings for both players. Player 2's keyboard has two columns because the
// two writers differ there.
struct DefaultRow {
    std::string_view action;
    const char* pad1;
    const char* desktop1;
    const char* pad2;
    const char* desktop2Race;
    const char* desktop2Remap;
};

// Nine actions for two devices and two players make the 36 keys. Left and Right share one pad
// axis, so their pad values are equal.
const DefaultRow kDefaults[] = {
    {"Left", "Joystick1Axis1", "LeftArrow", "Joystick2Axis1", "A", "S"},
    {"Right", "Joystick1Axis1", "RightArrow", "Joystick2Axis1", "D", "F"},
    {"Acceleration", "Joystick1Axis6", "UpArrow", "Joystick2Axis6", "W", "E"},
    {"Break", "Joystick1Axis5", "DownArrow", "Joystick2Axis5", "S", "D"},
    {"Other", "", "", "", "", ""},
    {"Respawn", "Joystick1Button19", "H", "Joystick2Button19", "C", "C"},
    {"Validate", "Joystick1Button16", "", "Joystick2Button16", "", ""},
    {"Back", "Joystick1Button17", "", "Joystick2Button17", "", ""},
    {"Pause", "Joystick1Button9", "", "Joystick2Button9", "", ""},
};

TEST_F(InputDefaultsTest, BuiltInTableWritesAll36KeysPerWriter) {
    for (Writer writer : {Writer::RaceScene, Writer::RemappingScreen}) {
        // Without this the second writer's check could pass on keys left by the first.
        Prefs::deleteAll();
        InputDefaults::DefaultInputsParameters(nullptr, writer);
        for (const DefaultRow& row : kDefaults) {
            SCOPED_TRACE(std::string(row.action));
            EXPECT_EQ(stored(1, "Pad", row.action), row.pad1);
            EXPECT_EQ(stored(1, "Desktop", row.action), row.desktop1);
            EXPECT_EQ(stored(2, "Pad", row.action), row.pad2);
            EXPECT_EQ(stored(2, "Desktop", row.action), writer == Writer::RaceScene ? row.desktop2Race : row.desktop2Remap);
        }
    }
}

// Builds a complete asset whose entries name their own place: with an empty marker, player 2's pad
// entry for action 6 is "pad2_6". A value stored under the wrong key is then easy to see.
DefaultInputsValues assetWith(const std::string& marker) {
    DefaultInputsValues asset;
    for (int p = 1; p <= 2; ++p) {
        _ListOfInputs entry;
        for (int a = 0; a < BindingKey::kActionCount; ++a) {
            entry.Gamepad.push_back(marker + "pad" + std::to_string(p) + "_" + std::to_string(a));
            entry.Desktop.push_back(marker + "key" + std::to_string(p) + "_" + std::to_string(a));
        }
        asset.ListOfInputs.push_back(entry);
    }
    return asset;
}

TEST_F(InputDefaultsTest, AssetSuppliesOnlyTheActionsEachDeviceReads) {
    DefaultInputsValues asset = assetWith("");
    // A keyboard entry for Validate is supplied on purpose. It must not be used, and the last
    // check finds the key stored empty.
    asset.ListOfInputs[0].Desktop[6] = "Return";
    InputDefaults::DefaultInputsParameters(&asset, Writer::RaceScene);
    for (int p = 1; p <= 2; ++p)
        for (int a = 0; a < BindingKey::kActionCount; ++a) {
            SCOPED_TRACE(BindingKey::make(p, "", a));
            const bool padFromAsset = a != BindingKey::Other;
            // The keyboard takes the four driving actions and Respawn from the asset; the pad
            // takes everything but Other.
            const bool keyFromAsset = a <= BindingKey::Break || a == BindingKey::RespawnAction;
            EXPECT_EQ(stored(p, "Pad", BindingKey::kActions[a]), padFromAsset ? asset.ListOfInputs[p - 1].Gamepad[a] : "");
            EXPECT_EQ(stored(p, "Desktop", BindingKey::kActions[a]), keyFromAsset ? asset.ListOfInputs[p - 1].Desktop[a] : "");
        }
    EXPECT_EQ(stored(1, "Desktop", "Validate"), "");
}

TEST_F(InputDefaultsTest, ShortAssetFallsBackToTheBuiltInTable) {
    DefaultInputsValues asset = assetWith("");
    // One short list rejects the whole asset. Player 1's lists are complete, yet Pause comes out
    // as "Joystick1Button9" and not as "pad1_8".
    asset.ListOfInputs[1].Gamepad.resize(5);
    InputDefaults::DefaultInputsParameters(&asset, Writer::RaceScene);
    EXPECT_EQ(stored(1, "Pad", "Pause"), "Joystick1Button9");
    EXPECT_EQ(stored(2, "Desktop", "Left"), "A");
}

TEST_F(InputDefaultsTest, AHalfWrittenSetIsCompletedAndWhatIsStoredIsKept) {
    InputDefaults::InputsNoData(Writer::RaceScene);
    EXPECT_TRUE(InputDefaults::bindingsExist());
    EXPECT_FALSE(InputDefaults::writeIfMissing(nullptr, Writer::RaceScene)) << "a whole set is left alone";

    // As a first launch cut short after player 1's keys: player 2 has none yet.
    Prefs::setString("PP_1_Desktop_Left", "K"); // a remap made since
    // Three gaps across both devices are enough for the set to count as incomplete.
    for (const char* key : {"PP_2_Desktop_Left", "PP_2_Desktop_Acceleration", "PP_2_Pad_Pause"}) Prefs::deleteKey(key);
    EXPECT_FALSE(InputDefaults::bindingsExist());
    EXPECT_TRUE(InputDefaults::writeIfMissing(nullptr, Writer::RaceScene));
    EXPECT_TRUE(InputDefaults::bindingsExist());
    EXPECT_EQ(stored(2, "Desktop", "Left"), "A");
    EXPECT_EQ(stored(2, "Desktop", "Acceleration"), "W");
    EXPECT_EQ(stored(2, "Pad", "Pause"), "Joystick2Button9");
    EXPECT_EQ(stored(1, "Desktop", "Left"), "K") << "the player's own binding survives the repair";
}

TEST_F(InputDefaultsTest, AssetFileErrorsNameTheFileAndField) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "toyracer_inputs_test.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before load
    // reads it.
    auto write = [&](const std::string& text) { std::ofstream(file) << text; };

    write(R"({"ListOfInputs": [{"Desktop": ["A"], "Gamepad": [1]}]})");
    try {
        DefaultInputsValues::load(file);
        FAIL() << "a number in a string list must be refused";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("toyracer_inputs_test.json: ListOfInputs[0].Gamepad[0]"), std::string::npos)
            << e.what();
    }
    // The types are right here but the lists are too short, which is refused on loading as well.
    write(R"({"ListOfInputs": [{"Desktop": [], "Gamepad": []}]})");
    EXPECT_THROW(DefaultInputsValues::load(file), AssetError);

    // Six keyboard and nine pad entries are accepted: the keyboard is read no further than
    // Respawn, at index 5, while the pad is read up to index 8.
    std::string lists = R"({"Desktop": ["a","b","c","d","e","f"], "Gamepad": ["1","2","3","4","5","6","7","8","9"]})";
    write(R"({"ListOfInputs": [)" + lists + "," + lists + "]}");
    EXPECT_EQ(DefaultInputsValues::load(file)->ListOfInputs.at(1).Gamepad.at(8), "9");
    std::filesystem::remove(file);
}

} // namespace
