/*
 * Feeds key and pad presses to CheckForInputs and checks the resulting page, pause flag and button
 * clicks. The fixture stores the pad bindings first, then builds the pages, managers and
 * EventSystem, and adds the checker last. A press goes from the simulated input through the
 * checker to the pause toggle, which changes both Menu_Manager's page and Game_Manager's flag, or
 * to the focused button as a click. Bindings live in preferences, so a test that changes one calls
 * updateInputs before pressing.
 */
#include "frontend/Menu_Manager.hpp"
#include "input/CheckForInputs.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "race/Game_Manager.hpp"
#include "race/PauseManager.hpp"
#include "race/RacePage.hpp"
#include "support/EngineFixture.hpp"

namespace {
// A race scene reduced to what the pause bridge touches: pages, pause toggle, focus.
class CheckForInputsTest : public EngineFixture {
protected:
    CheckForInputsTest() {
        Prefs::openInMemory();
        Prefs::setString("PP_1_Pad_Pause", "Joystick1Button9");
        Prefs::setString("PP_1_Pad_Validate", "Joystick1Button16");
        input.setJoystickNames({"Pad One"});
        Scene::Batch batch(scene());
        GameObject& canvas = scene().create("Canvas_MainMenu");
        menu = canvas.add<Menu_Manager>();
        // The loop includes RacePage::Race itself, and each group is appended at its page number,
        // so page constants can index List_GroupCanvas. Only the race page starts active.
        for (int i = 0; i <= RacePage::Race; ++i) {
            GameObject& page = scene().create("Page" + std::to_string(i), &canvas.transform);
            page.setActive(i == RacePage::Race);
            menu->List_GroupCanvas.push_back(page.add<CanvasGroup>());
        }
        // Without a stored game mode the race manager sets nothing up; only its pause flag is read.
        manager = scene().create("Game_Manager").add<Game_Manager>();
        scene().create("PauseManager").add<PauseManager>();
        events = scene().create("EventSystem").add<EventSystem>();
        checker = scene().create("Check_GamepadInputs").add<CheckForInputs>();
    }
    void press(KeyCode k) {
        input.tap(k);
        frames(2);
    }
    Menu_Manager* menu;
    Game_Manager* manager;
    EventSystem* events;
    CheckForInputs* checker;
};
} // namespace

TEST_F(CheckForInputsTest, PKeyAndPadPauseButtonOpenThePauseMenuAndResume) {
    frames(2);
    EXPECT_EQ(menu->CurrentPage, RacePage::Race);
    // The pad button is number 9 on joystick 1, as in the stored "Joystick1Button9". The same
    // press opens the menu and closes it again. The result panels are unset in this test, which
    // does not block the pause.
    for (KeyCode k : {KeyCode::P, joystickButton(1, 9)}) {
        SCOPED_TRACE(keyName(k));
        press(k);
        EXPECT_EQ(menu->CurrentPage, RacePage::Pause);
        EXPECT_TRUE(manager->b_Pause);
        press(k);
        EXPECT_EQ(menu->CurrentPage, RacePage::Race);
        EXPECT_FALSE(manager->b_Pause);
    }
    press(joystickButton(3, 9)); // no player binds pad 3
    EXPECT_FALSE(manager->b_Pause);
}

TEST_F(CheckForInputsTest, NoPauseWhileAResultPanelIsShown) {
    GameObject& result = scene().create("Result");
    GameObject& save = scene().create("Save");
    save.setActive(false);
    // One visible panel is enough to block the pause: the save panel is hidden from the start, and
    // the key works once the result panel is hidden too.
    checker->obj_Result = &result;
    checker->obj_SaveYourScore = &save;
    press(KeyCode::P);
    EXPECT_FALSE(manager->b_Pause);
    result.setActive(false);
    press(KeyCode::P);
    EXPECT_TRUE(manager->b_Pause);
}

TEST_F(CheckForInputsTest, PadValidateClicksTheFocusedButton) {
    GameObject& b = scene().create("Play");
    int clicks = 0;
    b.add<Button>()->onClick.addListener([&] { ++clicks; });
    frames(1);
    events->setSelectedGameObject(&b);
    press(joystickButton(1, 16));
    // One press must count as one click, even though this button reaches the focused widget both
    // as the validate binding and as "Submit".
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events->sendNavigationEvents);
    press(joystickButton(1, 17)); // not the validate binding
    EXPECT_EQ(clicks, 1);
    // A remapped validate button that is not also "Submit" clicks through this bridge alone.
    Prefs::setString("PP_1_Pad_Validate", "Joystick1Button3");
    // Reads the bindings again so that the new button 3 takes effect.
    checker->updateInputs();
    press(joystickButton(1, 3));
    EXPECT_EQ(clicks, 2);
}

TEST_F(CheckForInputsTest, AFocusLeftOnAHiddenPageDoesNotHoldThePauseKey) {
    // Page 0 is inactive, so the button is hidden through its parent although its own flag is on.
    // It can still be the selected object.
    GameObject& resume = scene().create("btn_Resume", &menu->List_GroupCanvas[0]->gameObject().transform);
    resume.add<Button>();
    frames(1);
    events->setSelectedGameObject(&resume); // the pause page's button, clicked to resume
    ASSERT_FALSE(resume.activeInHierarchy());
    press(KeyCode::P);
    EXPECT_TRUE(manager->b_Pause);
}
