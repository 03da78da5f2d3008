/*
 * Plays the controls page of the menu scene with scripted keys and pads, and checks what each
 * answer stores, shows and refuses. The fixture loads the menu and opens the page; a test then
 * focuses a row, opens its prompt, gives an input and compares the stored preference with the
 * row's label and the player's message line. While a row waits, navigation and raycasts are off,
 * and expectIdle checks that both are back however the wait ended. The pad fixture adds two
 * connected pads and switches player 1 to gamepad mode. One test goes on into a race to see the
 * new bindings drive a car.
 */
#include "content/GameScenes.hpp"
#include "content/menu/MenuPages.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "input/BindingKey.hpp"
#include "input/SetupInputs.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

namespace {
using A = BindingKey::Action;

/// The menu scene with its controls page shown, driven by scripted keys and pads.
class SetupInputsTest : public EngineFixture {
protected:
    // Opening the page writes the default bindings into the fresh preferences, so tests can rely
    // on values such as LeftArrow for player 1's Left without storing them.
    SetupInputsTest() {
        Prefs::openInMemory();
        registerGameScenes(engine.scenes());
        engine.scenes().loadNow(engine.scenes().indexOf(GameScenes::MainMenu));
        frames(2);
        showPage(MenuPage::Controls);
    }
    Menu_Manager& menu() { return *scene().find("Canvas_MainMenu")->get<Menu_Manager>(); }
    EventSystem& events() { return *scene().find("EventSystem")->get<EventSystem>(); }
    SetupInputs& setup() { return *byName("Page_Controls").get<SetupInputs>(); }
    // Going to Options and back to Controls is how the tests reopen the page, which puts both
    // players on the keyboard again.
    void showPage(MenuPage page) {
        menu().GoToOtherPageWithHisNumber(static_cast<int>(page));
        frames(2);
    }
    /// Hidden objects too (the pad-only rows).
    GameObject& byName(const std::string& name) {
        // Destroyed objects can still be in the list, so they are skipped. An unknown name throws,
        // which fails the test with the name instead of dereferencing null.
        for (const auto& obj : scene().objects())
            if (obj->name == name && !obj->isDestroyed()) return *obj;
        throw std::runtime_error("no object " + name);
    }
    GameObject& row(int player, int action) { return byName(SetupInputs::rowButtonName(player, action)); }
    std::string shown(int player, int action) { return row(player, action).transform.find("txt")->gameObject().get<Text>()->text; }
    std::string info(int player) { return byName("Info_J" + std::to_string(player)).get<Text>()->text; }
    // The keyboard and pad bindings of one action are separate entries, so changing one must leave
    // the other alone.
    std::string stored(int player, bool pad, int action) {
        return Prefs::getString(BindingKey::make(player, pad ? BindingKey::kPad : BindingKey::kDesktop, action));
    }
    void tap(KeyCode k) {
        input.tap(k);
        frames(2);
    }
    /// Held for a few frames, so that physics steps see it too.
    void hold(KeyCode k) {
        input.press(k);
        frames(4);
        input.release(k);
        frames(1);
    }
    // Sets the selection directly, so a test does not depend on how navigation moves between rows.
    void focus(GameObject& obj) {
        events().setSelectedGameObject(&obj);
        frames(1);
    }
    /// Focuses a row and opens its prompt as a keyboard player does.
    void openRow(int player, int action) {
        // Return acts on the selected object, so the row has to be focused first.
        focus(row(player, action));
        tap(KeyCode::Return);
        ASSERT_TRUE(setup().b_WaitForInputs);
    }
    // The button toggles, so this works only from keyboard mode and with a pad connected for that
    // player. Called in gamepad mode it would switch back and fail the assertion.
    void toGamepad(int player) {
        focus(byName("Btn_Choose_Controller_J" + std::to_string(player)));
        tap(KeyCode::Return);
        ASSERT_EQ(player == 1 ? setup().s_ControllerType : setup().s_ControllerTypeP2, SetupInputs::kGamepad);
    }
    void expectIdle() {
        EXPECT_FALSE(setup().b_WaitForInputs);
        EXPECT_TRUE(events().sendNavigationEvents);
        EXPECT_TRUE(byName("Page_Controls").get<CanvasGroup>()->blocksRaycasts);
    }
};

TEST_F(SetupInputsTest, OpeningWritesTheScreensDefaultsAndShowsTheKeyboardColumns) {
    EXPECT_EQ(stored(2, false, A::Left), "S") << "the remapping screen's own player-2 defaults";
    EXPECT_EQ(stored(2, false, A::Acceleration), "E");
    EXPECT_EQ(stored(1, true, A::PauseAction), "Joystick1Button9");
    EXPECT_EQ(shown(1, A::Left), "LeftArrow");
    EXPECT_EQ(shown(2, A::Break), "D");
    // An action with no binding shows a dash; its stored string is empty.
    EXPECT_EQ(shown(1, A::Other), "-");
    EXPECT_EQ(byName("Btn_Choose_Controller_J1").transform.find("txt")->gameObject().get<Text>()->text, "Keyboard");
    for (int action : {A::Validate, A::Back, A::PauseAction})
        EXPECT_FALSE(row(1, action).activeInHierarchy()) << "pad-only rows are hidden in keyboard mode";
    EXPECT_EQ(events().currentSelectedGameObject(), &row(1, A::Left)) << "the page opens on player 1's first row";
}

TEST_F(SetupInputsTest, KeyboardAnswerIsStoredAtOnceAndNavigationIsOffWhileTheRowWaits) {
    openRow(1, A::Acceleration);
    // The prompt takes the place of the key name in the label, so each way out of the wait must
    // write a name back.
    EXPECT_EQ(shown(1, A::Acceleration), SetupInputs::kPressKey);
    EXPECT_FALSE(events().sendNavigationEvents);
    EXPECT_FALSE(byName("Page_Controls").get<CanvasGroup>()->blocksRaycasts);
    tap(KeyCode::Q);
    expectIdle();
    EXPECT_EQ(stored(1, false, A::Acceleration), "Q");
    EXPECT_EQ(shown(1, A::Acceleration), "Q");
    EXPECT_EQ(events().currentSelectedGameObject(), &row(1, A::Acceleration)) << "the answer did not move the focus";
    EXPECT_EQ(info(1), "");

    // An arrow key is an answer like any other, not a move of the focus.
    openRow(2, A::Left);
    tap(KeyCode::DownArrow);
    // A key may be bound only once across both players, so player 2 is refused a key that player 1
    // holds. The row keeps its default.
    EXPECT_EQ(stored(2, false, A::Left), "S") << "DownArrow is player 1's brake";
    EXPECT_EQ(events().currentSelectedGameObject(), &row(2, A::Left));
}

TEST_F(SetupInputsTest, KeyboardRefusalsKeepTheOldBinding) {
    // Player 2's binding goes straight into the preferences, then the page is reopened so that it
    // starts from that value.
    Prefs::setString("PP_2_Desktop_Right", "A");
    showPage(MenuPage::Options);
    showPage(MenuPage::Controls);
    struct Case {
        KeyCode answer;
        const char* message;
    };
    // A row's own current key counts as used too: answering LeftArrow on the row that holds
    // LeftArrow gives the refusal message, not a silent success.
    const Case cases[] = {
        {KeyCode::A, SetupInputs::kAlreadyUsed},          // player 2's Right
        {KeyCode::LeftArrow, SetupInputs::kAlreadyUsed},  // the row's own key
        {KeyCode::Joystick1Button3, SetupInputs::kNoPadButton},
        {KeyCode::Mouse0, SetupInputs::kNoMouse},
        {KeyCode::Mouse1, SetupInputs::kNoMouse},
        {KeyCode::Escape, SetupInputs::kCanceled},
    };
    // No case changes the binding, so they can share one row and all expect LeftArrow at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(keyName(c.answer));
        openRow(1, A::Left);
        tap(c.answer);
        expectIdle();
        EXPECT_EQ(info(1), c.message);
        // The message goes to the line of the player whose row was open, so the other line stays
        // empty.
        EXPECT_EQ(info(2), "");
        EXPECT_EQ(stored(1, false, A::Left), "LeftArrow");
        EXPECT_EQ(shown(1, A::Left), "LeftArrow");
        EXPECT_EQ(events().currentSelectedGameObject(), &row(1, A::Left)) << "a click beside the row keeps it focused";
    }
}

TEST_F(SetupInputsTest, DeviceSwitchNeedsAPadPerPlayerAndTogglesOncePerPress) {
    GameObject& j1 = byName("Btn_Choose_Controller_J1");
    GameObject& j2 = byName("Btn_Choose_Controller_J2");
    focus(j1);
    tap(KeyCode::Return);
    EXPECT_EQ(setup().s_ControllerType, SetupInputs::kKeyboard) << "no pad connected";

    // The place in the list gives the pad number: the first name is pad 1, the second pad 2.
    input.setJoystickNames({"Pad One"});
    frames(1);
    tap(KeyCode::Return);
    EXPECT_EQ(setup().s_ControllerType, SetupInputs::kGamepad);
    EXPECT_EQ(j1.transform.find("txt")->gameObject().get<Text>()->text, "Gamepad");
    EXPECT_TRUE(row(1, A::PauseAction).activeInHierarchy());
    EXPECT_EQ(shown(1, A::Left), "Joystick1Axis1");
    // Pad A clicks the switch through the event system; the page must not switch it back.
    tap(KeyCode::Joystick1Button16);
    // One press must flip the device exactly once. If both the event system and the page acted on
    // it, the two flips would cancel out and leave Gamepad.
    EXPECT_EQ(setup().s_ControllerType, SetupInputs::kKeyboard);
    tap(KeyCode::Joystick1Button18);
    EXPECT_EQ(setup().s_ControllerType, SetupInputs::kGamepad) << "any other pad button switches too";
    // The d-pad only moves the focus: down to the first row, which stays as it is.
    tap(KeyCode::Joystick1Button13);
    EXPECT_EQ(events().currentSelectedGameObject(), &row(1, A::Left));
    EXPECT_FALSE(setup().b_WaitForInputs);

    focus(j2);
    tap(KeyCode::Return);
    EXPECT_EQ(setup().s_ControllerTypeP2, SetupInputs::kKeyboard) << "player 2 needs a second pad";
    // One pad serves player 1 only. Player 2's switch starts to work once the list has a second
    // entry.
    input.setJoystickNames({"Pad One", "Pad Two"});
    frames(1);
    tap(KeyCode::Return);
    EXPECT_EQ(setup().s_ControllerTypeP2, SetupInputs::kGamepad);

    // Every opening of the page starts both players on the keyboard.
    showPage(MenuPage::Options);
    showPage(MenuPage::Controls);
    EXPECT_EQ(setup().s_ControllerType, SetupInputs::kKeyboard);
    EXPECT_EQ(setup().s_ControllerTypeP2, SetupInputs::kKeyboard);
    EXPECT_FALSE(row(2, A::PauseAction).activeInHierarchy());
}

/// Pad mode for player 1 with two pads connected.
class SetupInputsPadTest : public SetupInputsTest {
protected:
    // The pad names need a frame to be noticed before toGamepad, because the switch does nothing
    // while no pad is connected. The base constructor has already opened the page.
    SetupInputsPadTest() {
        input.setJoystickNames({"Pad One", "Pad Two"});
        frames(1);
        toGamepad(1);
    }
    /// Opens a row with pad A, held for a few frames as a real press is.
    void openRowByPad(int action) {
        // The button that opens the row is itself a possible answer. It stays down for four frames
        // to show that the prompt ignores it, and is released before the test gives the real
        // answer.
        focus(row(1, action));
        input.press(KeyCode::Joystick1Button16);
        frames(4);
        input.release(KeyCode::Joystick1Button16);
        frames(1);
        ASSERT_TRUE(setup().b_WaitForInputs) << "the opening press is not its own answer";
    }
};

TEST_F(SetupInputsPadTest, PadAnswers) {
    struct Case {
        int action;
        const char* input; // a button pressed, or an axis pushed to −1
        const char* stored; // what the row then holds ("" : unchanged)
        const char* message;
    };
    // Acceleration accepts an axis, while respawn and pause take buttons only. Input from joystick
    // 2 is refused for player 1. An axis is stored by name without a direction, so a push to −1
    // still gives "Joystick1Axis3".
    const Case cases[] = {
        {A::RespawnAction, "Joystick1Button3", "Joystick1Button3", ""},
        {A::Acceleration, "Joystick1Axis3", "Joystick1Axis3", ""},
        {A::RespawnAction, "Joystick1Axis4", "", SetupInputs::kNeedPadButton},
        {A::PauseAction, "Joystick1Axis2", "", SetupInputs::kNeedPadButton},
        {A::Break, "Joystick2Button3", "", "You need to use Joystick 1"},
        {A::Break, "Joystick2Axis5", "", "You need to use Joystick 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Read before the prompt opens, as the value expected after a refusal. The cases build on
        // each other: the first stores Joystick1Button3 for respawn, so that is what the refused
        // third case must keep.
        const std::string before = stored(1, true, c.action);
        openRowByPad(c.action);
        const bool axis = std::string(c.input).find("Axis") != std::string::npos;
        if (axis) input.setAxis(c.input, -1);
        else input.pressName(c.input);
        frames(2);
        // Everything is let go before the next case, so no prompt opens with an earlier input
        // still held.
        if (axis) input.setAxis(c.input, 0);
        else input.releaseName(c.input);
        frames(2);
        expectIdle();
        // An empty string in the table has a zero first character, which selects the earlier
        // binding instead.
        EXPECT_EQ(stored(1, true, c.action), *c.stored ? c.stored : before);
        EXPECT_EQ(shown(1, c.action), *c.stored ? c.stored : before);
        EXPECT_EQ(info(1), c.message);
    }
}

TEST_F(SetupInputsPadTest, AStickAxisSteersBothWaysAndOnlyAFullDeflectionAnswers) {
    openRowByPad(A::Left);
    // The answer threshold lies above 0.7 and no higher than 1, so a stick that is only partly
    // pushed does not bind.
    input.setAxis("Joystick1Axis3", 0.7f);
    frames(3);
    EXPECT_TRUE(setup().b_WaitForInputs) << "a half-pressed stick is no answer";
    input.setAxis("Joystick1Axis3", 1);
    frames(2);
    expectIdle();
    // One axis covers both directions, so answering the Left row writes the same axis to Right as
    // well.
    EXPECT_EQ(stored(1, true, A::Left), "Joystick1Axis3");
    EXPECT_EQ(stored(1, true, A::Right), "Joystick1Axis3");
    EXPECT_EQ(shown(1, A::Right), "Joystick1Axis3");

    // A trigger already held down when the prompt opens answers only once pressed anew.
    input.setAxis("Joystick1Axis6", 1);
    frames(1);
    openRowByPad(A::Acceleration);
    frames(3);
    EXPECT_TRUE(setup().b_WaitForInputs);
    // The axis has to return to rest first; only the new move from 0 to 1 counts as the answer.
    input.setAxis("Joystick1Axis6", 0);
    frames(1);
    input.setAxis("Joystick1Axis6", 1);
    frames(2);
    EXPECT_EQ(stored(1, true, A::Acceleration), "Joystick1Axis6");
}

TEST_F(SetupInputsPadTest, EscapeCancelsAClickIsRefusedWithoutEndingTheWait) {
    openRowByPad(A::Other);
    // In keyboard mode a click ends the wait with the same message. In pad mode the message
    // appears but the row goes on waiting.
    tap(KeyCode::Mouse0);
    EXPECT_TRUE(setup().b_WaitForInputs);
    EXPECT_EQ(info(1), SetupInputs::kNoMouse);
    EXPECT_EQ(shown(1, A::Other), SetupInputs::kPressKey) << "the row still waits";
    tap(KeyCode::W);
    EXPECT_TRUE(setup().b_WaitForInputs) << "a keyboard key is no pad answer";
    tap(KeyCode::Escape);
    expectIdle();
    EXPECT_EQ(info(1), SetupInputs::kCanceled);
    EXPECT_EQ(stored(1, true, A::Other), "");
    EXPECT_EQ(shown(1, A::Other), "-");
}

TEST_F(SetupInputsPadTest, UnpluggingThePlayersPadEndsTheWait) {
    openRowByPad(A::RespawnAction);
    // The empty name keeps the first place, so Pad Two is still number 2 and only player 1's pad
    // is gone.
    input.setJoystickNames({"", "Pad Two"});
    frames(2);
    expectIdle();
    EXPECT_EQ(info(1), SetupInputs::kPadUnplugged);
    EXPECT_EQ(shown(1, A::RespawnAction), "Joystick1Button19");
    // Pad two taking the free number is not player 1's pad either.
    input.setJoystickNames({"Pad One", "Pad Two"});
    frames(1);
    openRowByPad(A::RespawnAction);
    // Now the list shrinks and Pad Two moves to number 1. That number is never empty here, so a
    // check for a missing pad 1 alone would keep the row waiting.
    input.setJoystickNames({"Pad Two"});
    frames(2);
    expectIdle();
    EXPECT_EQ(stored(1, true, A::RespawnAction), "Joystick1Button19");
}

TEST_F(SetupInputsTest, LeavingThePageMidWaitGivesNavigationBack) {
    openRow(1, A::Break);
    showPage(MenuPage::Options);
    expectIdle();
    // K is free, so it would be stored if the hidden page were still waiting for an answer.
    tap(KeyCode::K);
    EXPECT_EQ(stored(1, false, A::Break), "DownArrow") << "the page no longer listens";

    showPage(MenuPage::Controls);
    // The label shows the binding again and not the prompt it was left with.
    EXPECT_EQ(shown(1, A::Break), "DownArrow");
    openRow(1, A::Break);
    tap(KeyCode::K);
    EXPECT_EQ(stored(1, false, A::Break), "K") << "the page works as before";

    // Leaving by its Back button: the options page again.
    focus(byName("Page_Controls").transform.find("Btn_Back")->gameObject());
    tap(KeyCode::Return);
    EXPECT_EQ(menu().CurrentPage, static_cast<int>(MenuPage::Options));
}

TEST_F(SetupInputsTest, MessagesLastTwoSecondsAndANewOneReplacesTheOld) {
    openRow(1, A::Left);
    tap(KeyCode::Escape);
    runSeconds(1);
    openRow(1, A::Left);
    tap(KeyCode::Escape);
    // This is about 2.5 s after the first message and 1.5 s after the second. If the first one's
    // timer were still running, it would have cleared the line at 2 s; the next 0.6 s take the
    // second past its own limit.
    runSeconds(1.5);
    EXPECT_EQ(info(1), SetupInputs::kCanceled) << "the second message has its own two seconds";
    runSeconds(0.6);
    EXPECT_EQ(info(1), "");

    openRow(1, A::Left);
    tap(KeyCode::Escape);
    // There is one message at a time for both players, so player 2's new message also clears
    // player 1's line.
    openRow(2, A::Left);
    tap(KeyCode::Escape);
    EXPECT_EQ(info(2), SetupInputs::kCanceled);
    EXPECT_EQ(info(1), "") << "the replaced message does not stay on the other line";
    runSeconds(2.1);
    EXPECT_EQ(info(2), "");
}

TEST_F(SetupInputsTest, RestoreDefaultsWritesAndShowsTheScreensTable) {
    openRow(2, A::Left);
    tap(KeyCode::J);
    ASSERT_EQ(shown(2, A::Left), "J");
    // Written past the page, to show that the button restores the pad bindings as well as the
    // keyboard ones, and for both players.
    Prefs::setString("PP_1_Pad_Validate", "Joystick1Button3");
    focus(byName(SetupInputs::kDefaultsButton));
    tap(KeyCode::Return);
    EXPECT_EQ(stored(2, false, A::Left), "S");
    EXPECT_EQ(shown(2, A::Left), "S");
    EXPECT_EQ(stored(1, true, A::Validate), "Joystick1Button16");
}

TEST_F(SetupInputsPadTest, TheNextRaceDrivesWithTheNewBindingsAndNotTheOld) {
    openRowByPad(A::RespawnAction);
    input.pressName("Joystick1Button3");
    frames(2);
    input.releaseName("Joystick1Button3");
    ASSERT_EQ(stored(1, true, A::RespawnAction), "Joystick1Button3");
    // Rows bind for the device currently chosen, so player 1 goes back to the keyboard before
    // rebinding acceleration. The pad binding made above must survive the switch, as the race
    // checks at the end.
    focus(byName("Btn_Choose_Controller_J1"));
    tap(KeyCode::Return);
    ASSERT_EQ(setup().s_ControllerType, SetupInputs::kKeyboard);
    openRow(1, A::Acceleration);
    tap(KeyCode::Q);
    ASSERT_EQ(stored(1, false, A::Acceleration), "Q");

    Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeArcade);
    Prefs::setInt(PrefKeys::HowManyPlayers, 1);
    engine.scenes().loadNow(engine.scenes().indexOf("Pinewood"));
    // The cars are waited for, since the list is not assumed to be filled as soon as the scene is
    // loaded.
    ASSERT_TRUE(engine.runUntil([] { return Game_Manager::instance && !Game_Manager::instance->list_Cars.empty(); }, 60));
    CarController& car = *Game_Manager::instance->list_Cars[0];
    runSeconds(5); // the countdown
    ASSERT_FALSE(car.b_CountdownActivate);

    input.press(KeyCode::UpArrow);
    runSeconds(0.5);
    EXPECT_EQ(car.Input_Acceleration, 0) << "the old key no longer accelerates";
    input.release(KeyCode::UpArrow);
    const float before = car.VKZ_KMH();
    input.press(KeyCode::Q);
    runSeconds(1);
    EXPECT_EQ(car.Input_Acceleration, 1) << "the new key does";
    EXPECT_GT(car.VKZ_KMH(), before + 60);
    input.release(KeyCode::Q);
    runSeconds(2);

    // The old button goes first: once the new one has started a respawn, the flag could no longer
    // show that the old one does nothing.
    hold(KeyCode::Joystick1Button19);
    EXPECT_FALSE(car.b_CarIsRespawning) << "the old respawn button";
    hold(KeyCode::Joystick1Button3);
    EXPECT_TRUE(car.b_CarIsRespawning) << "the new respawn button";
}
} // namespace

TEST_F(SetupInputsTest, APadPluggedInOnThePageAnswersAtOnceAndOneUnpluggedMidWaitLetsItGo) {
    const int pad = input.plugPad("Late Pad");
    ASSERT_EQ(pad, 1);
    frames(1);
    toGamepad(1);
    focus(row(1, A::RespawnAction));
    tap(KeyCode::Return);
    ASSERT_TRUE(setup().b_WaitForInputs);
    tap(KeyCode::Joystick1Button5);
    expectIdle();
    EXPECT_EQ(stored(1, true, A::RespawnAction), "Joystick1Button5");

    // Unplugged while the row waits: the wait ends, nothing is stored.
    tap(KeyCode::Return);
    // The row kept the focus after its answer, so Return alone opens it again.
    ASSERT_TRUE(setup().b_WaitForInputs);
    input.unplugPad(pad);
    frames(2);
    expectIdle();
    EXPECT_EQ(info(1), SetupInputs::kPadUnplugged);
    EXPECT_EQ(stored(1, true, A::RespawnAction), "Joystick1Button5");

    // Another pad in its place answers the next prompt.
    ASSERT_EQ(input.plugPad("Other Pad"), 1);
    frames(1);
    tap(KeyCode::Return);
    ASSERT_TRUE(setup().b_WaitForInputs);
    tap(KeyCode::Joystick1Button19);
    expectIdle();
    EXPECT_EQ(stored(1, true, A::RespawnAction), "Joystick1Button19");
}
