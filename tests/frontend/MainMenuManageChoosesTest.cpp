/*
 * Checks how the menu's choices of player count and game mode reach the preferences and the car
 * selection panels. The player count must be chosen before the mode, since choosing the mode is
 * what lays out the panels, using both choices and two flags on the reference object. Further
 * tests switch off the objects that hold the panel references, and follow the Back button's
 * downward focus as the mode buttons are pressed.
 */
#include "data/PrefKeys.hpp"
#include "frontend/MainMenuManageChooses.hpp"
#include "frontend/TrackSelection.hpp"
#include "frontend/objRef_MainMenu.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "support/EngineFixture.hpp"

namespace {
class MainMenuManageChoosesTest : public EngineFixture {
protected:
    MainMenuManageChoosesTest() {
        Prefs::openInMemory();
        chooses = scene().create("MainMenuManageChooses").add<MainMenuManageChooses>();
        refs = scene().create("ObjectsReference").add<objRef_MainMenu>();
        ts = scene().create("TrackSelection").add<TrackSelection>();
        ts->J2 = &scene().create("J2");
        ts->J3 = &scene().create("J3");
        ts->J4 = &scene().create("J4");
        refs->carSelection_J4Plus = &scene().create("J4Plus");
        refs->J4Plus_J2_Camera3D = &scene().create("J4Plus_J2_Camera3D");
        // The components get a frame to start once their references are set, before a test calls
        // them.
        frames(1);
    }
    /// Which of J2, J3, J4, J4Plus, the J4Plus camera are shown.
    std::vector<bool> shown() const {
        return {ts->J2->activeSelf(), ts->J3->activeSelf(), ts->J4->activeSelf(), refs->carSelection_J4Plus->activeSelf(),
                refs->J4Plus_J2_Camera3D->activeSelf()};
    }
    // Takes the panels in the same order as shown() returns them, so one vector can serve for both
    // setting and comparing.
    void setShown(const std::vector<bool>& on) {
        ts->J2->setActive(on[0]);
        ts->J3->setActive(on[1]);
        ts->J4->setActive(on[2]);
        refs->carSelection_J4Plus->setActive(on[3]);
        refs->J4Plus_J2_Camera3D->setActive(on[4]);
    }
    MainMenuManageChooses* chooses = nullptr;
    objRef_MainMenu* refs = nullptr;
    TrackSelection* ts = nullptr;
};
} // namespace

TEST_F(MainMenuManageChoosesTest, PlayerCountStoresOneOrTwoAndNothingForOtherWords) {
    chooses->Choose_Solo_Or_Multi("Multi");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), 2);
    chooses->Choose_Solo_Or_Multi("Solo");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), 1);
    // An unknown word is kept in the component's field, but the stored count stays at 1 from the
    // call before.
    chooses->Choose_Solo_Or_Multi("Trio");
    EXPECT_EQ(chooses->b_ModeSoloMulti, "Trio");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), 1);
}

TEST_F(MainMenuManageChoosesTest, ModeIsStoredAndTheCarPanelsFitItAndThePlayerCount) {
    struct Case {
        const char* players;
        const char* mode;
        bool moreThan4, onlyP1P2;
        std::vector<bool> after; // J2, J3, J4, J4Plus, J4Plus camera; all shown before
    };
    // In Arcade and Championship the J4Plus panel shows when more than four cars are allowed and
    // the display is not limited to players 1 and 2. The first row has true and false, so it
    // shows; the second has true and true, so it hides. The J4Plus camera goes off in just one
    // row, Multi Arcade with that panel shown. TimeTrial hides all four panels for either player
    // count and keeps the camera.
    const std::vector<Case> cases = {
        {"Solo", "Arcade", true, false, {false, false, false, true, true}},
        {"Solo", "Championship", true, true, {false, false, false, false, true}},
        // Player 2's panel stays as it was.
        {"Multi", "Arcade", true, false, {true, false, false, true, false}},
        {"Multi", "Arcade", true, true, {true, false, false, false, true}},
        {"Multi", "Championship", false, false, {true, true, true, false, true}},
        {"Solo", "TimeTrial", true, false, {false, false, false, false, true}},
        {"Multi", "TimeTrial", false, false, {false, false, false, false, true}},
        // No such player count, or no such mode: no panel changes.
        {"Trio", "Arcade", true, false, {true, true, true, true, true}},
        {"Solo", "Drift", true, false, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        // Starting with everything on makes each false in a row a panel that was really hidden. A
        // true can mean shown or left alone.
        setShown({true, true, true, true, true});
        // Clears the mode of the previous row. Otherwise the Drift row would find an old mode
        // where it expects an empty string.
        Prefs::deleteAll();
        refs->showMoreThan4Cars = c.moreThan4;
        refs->showOnlyP1andP2 = c.onlyP1P2;
        chooses->Choose_Solo_Or_Multi(c.players);
        chooses->Choose_GameMode(c.mode);
        const std::string label = std::string(c.players) + " " + c.mode;
        EXPECT_EQ(shown(), c.after) << label;
        EXPECT_EQ(chooses->b_GameMode, c.mode) << label;
        // An unknown mode still lands in b_GameMode but must not reach the preferences.
        const bool known = std::string(c.mode) != "Drift";
        EXPECT_EQ(Prefs::getString(PrefKeys::Which_GameMode), known ? c.mode : "") << label;
    }
}

TEST_F(MainMenuManageChoosesTest, MissingHoldersSkipThePanelsButTheModeIsStored) {
    // An inactive holder counts as missing here, although the test's own pointer to it stays
    // valid.
    refs->gameObject().setActive(false);
    chooses->Choose_Solo_Or_Multi("Solo");
    // Capturing starts after the player count is chosen, so the single expected line belongs to
    // the mode choice.
    auto log = Log::capture();
    chooses->Choose_GameMode("Arcade");
    EXPECT_EQ(Prefs::getString(PrefKeys::Which_GameMode), "Arcade");
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].starts_with("VKZ Creator : "));

    // Now the other holder is missing. J2, J3 and J4 belong to the track selection and stay on,
    // while the J4Plus panel comes from the reference object and can still be hidden.
    refs->gameObject().setActive(true);
    ts->gameObject().setActive(false);
    chooses->Choose_GameMode("TimeTrial"); // the J4Plus layout still hides
    EXPECT_EQ(Prefs::getString(PrefKeys::Which_GameMode), "TimeTrial");
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false, true}));
}

TEST_F(MainMenuManageChoosesTest, FocusWiringSendsDownFromBackToTheChosenPanel) {
    Transform& canvas = UiBuilder::canvas(scene(), "Canvas").transform;
    Button& back = UiBuilder::button(canvas, "Back", "Back");
    Button& up = UiBuilder::button(canvas, "Up", "Up");
    Button& championship = UiBuilder::button(canvas, "Championship", "Championship");
    Button& arcade = UiBuilder::button(canvas, "Arcade", "Arcade");
    back.navigation.mode = Navigation::Mode::Explicit;
    // The upward link is set so the loop below can show that changing the downward one leaves the
    // rest of the navigation alone.
    back.navigation.selectOnUp = &up;
    chooses->btn_BackSelectMode = &back;
    chooses->btn_ValidateChampionship = &championship;
    chooses->btn_ValidateArcadeTrial = &arcade;
    using Handler = void (*)(MainMenuManageChooses&);
    // Lambdas without captures convert to plain function pointers, which lets the four handlers
    // share one table with the button each should lead to.
    const std::pair<Handler, Button*> cases[] = {
        {[](MainMenuManageChooses& c) { c.VKZ_PressButtonChampionship(); }, &championship},
        {[](MainMenuManageChooses& c) { c.VKZ_PressButtonArcadeTrial(); }, &arcade},
        {[](MainMenuManageChooses& c) { c.VKZ_PressButtonBackFromChampionship(); }, &championship},
        {[](MainMenuManageChooses& c) { c.VKZ_PressButtonBackFromArcadeTrial(); }, &arcade},
    };
    // The targets alternate between the two buttons, so every handler has to change what the one
    // before it set. A handler that did nothing would leave the wrong button in place.
    for (const auto& [handler, expected] : cases) {
        handler(*chooses);
        EXPECT_EQ(back.navigation.selectOnDown.get(), expected);
        EXPECT_EQ(back.navigation.selectOnUp.get(), &up);
    }
}
