/*
 * Plays the name entry page that follows a time trial, from composing a name to the saved record
 * and the way out. The fixture seeds a leaderboard with one record, loads Pinewood, stores a race
 * time and ends the race, so each test begins on the entry page. One test works by keyboard, the
 * other by button presses and pad keys; both then compare the stored leaderboard string with the
 * texts on the page.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include "content/TrackFile.hpp"
#include "content/TrackRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "race/RacePage.hpp"
#include "support/EngineFixture.hpp"

namespace {
/// A time-trial race on Pinewood that has just reached its name entry page.
class NameEntryPageTest : public EngineFixture {
protected:
    // The order matters: mode, player count and leaderboard are stored before the track loads, the
    // score only after the race scene has run two frames, and the result delay is set to 0 so that
    // the page is up within the three frames after RaceIsFinished.
    NameEntryPageTest() {
        Prefs::openInMemory();
        Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeTimeTrial);
        Prefs::setInt(PrefKeys::HowManyPlayers, 1);
        Prefs::setString("Pinewood_Lead", "ACE,90000,,90000,");
        engine.scenes().add("First", [](Scene&) {});
        engine.scenes().add("Menu", [](Scene& s) { s.create("MenuMarker"); });
        engine.scenes().add("Pinewood", TrackRecipe::recipe(*TrackFile::resolve("Pinewood")));
        engine.scenes().loadNow(engine.scenes().indexOf("Pinewood"));
        frames(2);
        // In milliseconds: 60000 + 23000 + 457, shown on the page as 01:23:457.
        Prefs::setInt(PrefKeys::CurrentScore, 83457);
        manager().TimeBetweenCongratulationAndResultBoard = 0;
        manager().RaceIsFinished();
        frames(3);
    }
    Game_Manager& manager() { return *scene().find("Game_Manager")->get<Game_Manager>(); }
    Menu_Manager& pages() { return *scene().find("Canvas_MainMenu")->get<Menu_Manager>(); }
    // Null when nothing has the focus, so the first use in a test is checked before its name is
    // read.
    GameObject* focused() { return scene().find("EventSystem")->get<EventSystem>()->currentSelectedGameObject(); }
    /// A shown object of the page; the test stops where it is not.
    GameObject& shown(const char* name) {
        GameObject* obj = scene().find(name);
        // An exception, because a gtest ASSERT can only be used in a function that returns void.
        if (!obj) throw std::runtime_error(std::string(name) + " is not shown");
        return *obj;
    }
    /// The text of a label, or of the caption of a box or button.
    Text& text(const char* name) { return *shown(name).getInChildren<Text>(); }
    Button& button(const char* name) { return *shown(name).get<Button>(); }
    void tap(KeyCode k) {
        input.tap(k);
        frames(2);
    }
};
} // namespace

TEST_F(NameEntryPageTest, KeysComposeTheNameSaveTheRecordAndGoOnToTheMenu) {
    ASSERT_EQ(pages().CurrentPage, RacePage::TimeTrialEntry);
    EXPECT_EQ(text("Txt_Leaderboard_Score").text, "01:23:457");
    ASSERT_TRUE(focused());
    EXPECT_EQ(focused()->name, "Btn_AddLetter");
    EXPECT_EQ(text("Txt_PlayerName").text, "-");
    EXPECT_EQ(text("Letter_4").text, "D") << "the middle of the window is the selected letter";

    // The arrows turn the letter wheel while the focus stays on Btn_AddLetter, so each Return adds
    // the selected letter: E once, then D twice, makes EDD.
    tap(KeyCode::RightArrow); // E
    tap(KeyCode::Return);
    tap(KeyCode::LeftArrow); // D
    tap(KeyCode::Return);
    tap(KeyCode::Return);
    EXPECT_EQ(text("Txt_PlayerName").text, "EDD");
    tap(KeyCode::Escape);
    EXPECT_EQ(text("Txt_PlayerName").text, "ED") << "Escape removes a letter here";
    EXPECT_EQ(pages().CurrentPage, RacePage::TimeTrialEntry);

    tap(KeyCode::DownArrow);
    tap(KeyCode::DownArrow);
    EXPECT_EQ(focused()->name, "Btn_Validate");
    tap(KeyCode::Return);
    // A record is appended behind the old ones, not sorted in. The ranking is worked out for
    // display: 83457 is less than 90000, so ED comes 1st of 2.
    EXPECT_EQ(Prefs::getString("Pinewood_Lead"), "ACE,90000,,90000,ED,83457,,83457,");
    EXPECT_EQ(Prefs::getString(PrefKeys::LastTimeTrialPlayer), "ED");
    EXPECT_EQ(text("Txt_Saved").text, "ED: 1st of 2 on this track");
    EXPECT_EQ(text("Name").text, "<color=#F5C233FF>ED\n</color><color=#FFFFFFFF>ACE\n</color>")
        << "the board below, the new record highlighted";
    EXPECT_EQ(focused()->name, "Btn_Restart");
    tap(KeyCode::Return);
    EXPECT_EQ(Prefs::getString("Pinewood_Lead"), "ACE,90000,,90000,ED,83457,,83457,") << "saved once";
    EXPECT_EQ(scene().name(), "Pinewood") << "Race again";
}

TEST_F(NameEntryPageTest, PointerAndPadWorkTheWheelAndTheButtons) {
    // The wheel starts at D. Two steps on lead to F, and four back from there to B.
    button("Btn_NextLetter").press();
    button("Btn_NextLetter").press();
    button("Letter_0").press(); // four steps back: the letter in the first box
    EXPECT_EQ(text("Letter_4").text, "B");
    tap(KeyCode::JoystickButton16);
    EXPECT_EQ(text("Txt_PlayerName").text, "B");
    button("Btn_RemoveLetter").press();
    EXPECT_EQ(text("Txt_PlayerName").text, "-");
    std::string board;
    // R1 to R7 get 80001 to 80007, all faster than 83457, and R8 and R9 get 90008 and 90009, both
    // slower. The new time therefore comes 8th of 10.
    for (int i = 1; i <= 9; ++i) board += "R" + std::to_string(i) + "," + std::to_string(i < 8 ? 80000 + i : 90000 + i) + ",," +
                                          std::to_string(i < 8 ? 80000 + i : 90000 + i) + ",";
    // Replaced while the page is already open: the record has to be added to the board as it is
    // stored at the moment of saving.
    Prefs::setString("Pinewood_Lead", board);
    button("Btn_Validate").press();
    // The name was emptied again above, and an empty name is saved as the dash that the page shows
    // for it.
    EXPECT_EQ(Prefs::getString("Pinewood_Lead"), board + "-,83457,,83457,");
    EXPECT_EQ(text("Txt_Saved").text, "-: 8th of 10 on this track");
    const std::string& places = text("Position").text;
    EXPECT_EQ(places.substr(0, places.find('\n')), "<color=#FFFFFFFF>6") << "rows 6 to 10, around the new 8th";
    EXPECT_NE(places.find("<color=#F5C233FF>8\n"), std::string::npos);
    tap(KeyCode::JoystickButton17);
    EXPECT_TRUE(scene().find("MenuMarker")) << "after saving, B leaves for the menu";
}
