#include <algorithm>
#include <functional>
#include <string>
#include "app/Autopilot.hpp"
#include "content/GameScenes.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "race/RacePage.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

// The whole road from launch to a race through the menu, each time with one device only.
// Pages are driven by the names of their main actions (hub "Btn_Solo", mode "Btn_Arcade",
// cars "Btn_Next", tracks "Btn_Play"), so the flow holds however the pages around them grow.

namespace {
enum class Device { Keyboard, Pad, Mouse };
enum class Move { Up, Down, Left, Right };

const char* nameOf(Device d) { return d == Device::Keyboard ? "keyboard" : d == Device::Pad ? "pad" : "mouse"; }

GameObject* findShown(Transform& t, const std::string& name) {
    for (Transform* child : t.children()) {
        GameObject& g = child->gameObject();
        if (!g.activeSelf()) continue;
        if (g.name == name) return &g;
        if (GameObject* found = findShown(*child, name)) return found;
    }
    return nullptr;
}

class MenuFlowTest : public EngineFixture {
protected:
    MenuFlowTest() {
        Prefs::openInMemory();
        registerGameScenes(engine.scenes());
        engine.scenes().loadNow(0);
    }

    /// From the first scene to the menu's hub.
    void launch() {
        ASSERT_TRUE(engine.runUntil([&] { return scene().name() == GameScenes::MainMenu; }, 600));
        frames(2);
        ASSERT_EQ(page(), 0);
    }
    Menu_Manager& menu() { return *scene().find("Canvas_MainMenu")->get<Menu_Manager>(); }
    int page() { return menu().CurrentPage; }
    GameObject& shownPage() { return menu().List_GroupCanvas.at(page())->gameObject(); }
    GameObject* focused() { return EventSystem::current()->currentSelectedGameObject(); }
    Button* button(const std::string& name) {
        GameObject* g = findShown(shownPage().transform, name);
        return g ? g->get<Button>() : nullptr;
    }

    /// One step of focus by the device's own means: arrows; the stick up and down, the
    /// d-pad left and right.
    void move(Device d, Move m) {
        if (d == Device::Keyboard) {
            const KeyCode arrows[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};
            input.tap(arrows[static_cast<int>(m)]);
        } else if (m == Move::Up || m == Move::Down) {
            input.setAxis("Joystick1Axis2", m == Move::Down ? 1.0f : -1.0f); // pads report down positive
            frames(1);
            input.setAxis("Joystick1Axis2", 0);
        } else {
            input.tap(m == Move::Left ? KeyCode::Joystick1Button14 : KeyCode::Joystick1Button15);
        }
        frames(2);
    }

    /// Presses the button of the shown page with that name, as a player of the device would.
    void press(Device d, const std::string& name) {
        Button* target = button(name);
        ASSERT_NE(target, nullptr) << name << " on page " << page();
        if (d == Device::Mouse) {
            const ScreenSize s = UiSystem::screenSize();
            const Vec2 c = RectTransform::frameOf(target->gameObject(), s.width, s.height).screenRect().center();
            input.setMousePosition({c.x, static_cast<float>(s.height) - c.y});
            frames(1);
            input.press(KeyCode::Mouse0);
            frames(1);
            input.release(KeyCode::Mouse0);
        } else {
            // Walk the focus down the page, then across, until it is on the button.
            for (Move m : {Move::Down, Move::Right})
                for (int i = 0; i < 12 && focused() != &target->gameObject(); ++i) move(d, m);
            ASSERT_EQ(focused(), &target->gameObject()) << name << " cannot be reached by " << nameOf(d);
            input.tap(d == Device::Keyboard ? KeyCode::Return : KeyCode::Joystick1Button16);
        }
        frames(3);
    }

    /// The focus moves away from the main action and back, on the hub by the device's
    /// up/down and on the mode page by its left/right.
    void moveAndBack(Device d, Move away, Move back, const std::string& main) {
        ASSERT_NE(button(main), nullptr);
        ASSERT_EQ(focused(), &button(main)->gameObject()) << "page " << page() << " focuses its main action";
        move(d, away);
        EXPECT_NE(focused(), &button(main)->gameObject()) << nameOf(d);
        move(d, back);
        EXPECT_EQ(focused(), &button(main)->gameObject()) << nameOf(d);
    }

    /// Waits for the race scene and its race manager.
    void expectRaceStarts() {
        ASSERT_TRUE(engine.runUntil([&] { return scene().find("Game_Manager") != nullptr; }, 600))
            << "still in " << scene().name();
        EXPECT_NE(engine.scenes().indexOf(scene().name()), -1);
        EXPECT_GT(engine.scenes().indexOf(scene().name()), 1); // a track, not the first scene or the menu
    }

    /// The player's car is driven round the laps (by the autopilot, on the player's keys) to
    /// the result page, whose Main menu the device then presses.
    void raceToTheResultAndBackToTheMenu(Device d) {
        Game_Manager* gm = scene().find("Game_Manager")->get<Game_Manager>();
        ASSERT_TRUE(engine.runUntil([&] { return !gm->list_Cars.empty() && gm->list_Cars[0]; }, 600));
        Autopilot driver(input, *gm->list_Cars[0]);
        ASSERT_TRUE(engine.runUntil(
            [&] {
                driver.update();
                return page() == RacePage::ArcadeResult;
            },
            60L * 600))
            << "no result page; on page " << page();
        frames(2);
        for (KeyCode k : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow}) input.release(k);
        press(d, "Btn_Menu");
        ASSERT_TRUE(engine.runUntil([&] { return scene().name() == GameScenes::MainMenu; }, 600)) << "still in " << scene().name();
        frames(3);
        EXPECT_EQ(page(), 0) << "back at the hub";
    }
};
} // namespace

TEST_F(MenuFlowTest, OnePlayerArcadeByEachDeviceAlone) {
    for (Device d : {Device::Keyboard, Device::Pad, Device::Mouse}) {
        SCOPED_TRACE(nameOf(d));
        Prefs::deleteAll();
        engine.scenes().loadNow(0);
        if (d == Device::Pad) input.setJoystickNames({"Scripted pad"});
        launch();
        if (d != Device::Mouse) moveAndBack(d, Move::Down, Move::Up, "Btn_Solo");
        press(d, "Btn_Solo");
        ASSERT_EQ(page(), 1);
        if (d != Device::Mouse) moveAndBack(d, Move::Right, Move::Left, "Btn_Arcade");
        press(d, "Btn_Arcade");
        ASSERT_EQ(page(), 2);
        press(d, "Btn_Next");
        ASSERT_EQ(page(), 3);
        press(d, "Btn_Play");
        expectRaceStarts();
        EXPECT_EQ(Prefs::getString(PrefKeys::Which_GameMode), "Arcade");
        EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), 1);
        raceToTheResultAndBackToTheMenu(d);
    }
}

TEST_F(MenuFlowTest, TwoPlayersArcadeAndNoTimeTrialForTwo) {
    launch();
    press(Device::Keyboard, "Btn_Multi");
    ASSERT_EQ(page(), 1);
    EXPECT_EQ(button("Btn_TimeTrial"), nullptr); // one player only
    // Right from Arcade goes straight to the championship, and wraps back.
    move(Device::Keyboard, Move::Right);
    EXPECT_EQ(focused(), &button("Btn_Championship")->gameObject());
    move(Device::Keyboard, Move::Right);
    EXPECT_EQ(focused(), &button("Btn_Arcade")->gameObject());
    press(Device::Keyboard, "Btn_Arcade");
    press(Device::Keyboard, "Btn_Next");
    press(Device::Keyboard, "Btn_Play");
    expectRaceStarts();
    EXPECT_EQ(Prefs::getString(PrefKeys::Which_GameMode), "Arcade");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), 2);
}

TEST_F(MenuFlowTest, TimeTrialAndChampionshipLeadToTheCarPage) {
    for (const char* mode : {"TimeTrial", "Championship"}) {
        SCOPED_TRACE(mode);
        engine.scenes().loadNow(0);
        launch();
        press(Device::Pad, "Btn_Solo");
        press(Device::Pad, std::string("Btn_") + mode);
        EXPECT_EQ(page(), 2);
        EXPECT_EQ(Prefs::getString(PrefKeys::Which_GameMode), mode);
    }
}

TEST_F(MenuFlowTest, EveryBackActionReturnsToThePageBefore) {
    struct Case {
        const char* opener; ///< hub button that opens the page
        int page;
        int back; ///< the page the back action returns to
    };
    // Escape on the hub asks whether to quit.
    const Case cases[] = {{"Btn_Solo", 1, 0}, {"Btn_HowToPlay", 6, 0}, {"Btn_Quit", 8, 0}, {nullptr, 0, 8}};
    enum class Back { Escape, PadB, BackButton };
    launch();
    for (const Case& c : cases)
        for (Back how : {Back::Escape, Back::PadB, Back::BackButton}) {
            SCOPED_TRACE(std::string(c.opener ? c.opener : "hub") + " back " + std::to_string(static_cast<int>(how)));
            menu().GoToOtherPageWithHisNumber(0);
            frames(2);
            if (c.opener) press(Device::Keyboard, c.opener);
            ASSERT_EQ(page(), c.page);
            if (how == Back::BackButton) {
                if (!c.opener) continue; // the hub has no Back button
                press(Device::Mouse, "Btn_Back");
            } else {
                input.tap(how == Back::Escape ? KeyCode::Escape : KeyCode::Joystick1Button17);
                frames(3);
            }
            EXPECT_EQ(page(), c.back);
            EXPECT_TRUE(shownPage().activeSelf());
        }
}

TEST_F(MenuFlowTest, EveryOtherPageGoesBackByEscapePadBAndItsButton) {
    // cars → mode, tracks → cars, options → hub, controls → options, graphics → options, unlock → tracks
    const std::pair<int, int> pages[] = {{2, 1}, {3, 2}, {4, 0}, {5, 4}, {7, 4}, {9, 3}};
    launch();
    for (const auto& [shown, back] : pages)
        for (int how = 0; how < 3; ++how) {
            SCOPED_TRACE("page " + std::to_string(shown) + " back " + std::to_string(how));
            menu().GoToOtherPageWithHisNumber(shown);
            frames(2);
            ASSERT_EQ(page(), shown);
            if (how == 2) {
                press(Device::Mouse, "Btn_Back");
            } else {
                input.tap(how == 0 ? KeyCode::Escape : KeyCode::Joystick1Button17);
                frames(3);
            }
            EXPECT_EQ(page(), back);
        }
}

TEST_F(MenuFlowTest, EscapeWhileARowWaitsCancelsTheWaitAndStaysOnTheControls) {
    launch();
    menu().GoToOtherPageWithHisNumber(5);
    frames(2);
    input.tap(KeyCode::Return); // the first row waits for its key
    frames(2);
    input.tap(KeyCode::Escape);
    frames(3);
    EXPECT_EQ(page(), 5);
    input.tap(KeyCode::Escape); // nothing waits now: back to the options
    frames(3);
    EXPECT_EQ(page(), 4);
}

TEST_F(MenuFlowTest, QuitAsksThenQuits) {
    launch();
    press(Device::Keyboard, "Btn_Quit");
    EXPECT_FALSE(engine.quitRequested());
    press(Device::Keyboard, "Btn_QuitYes");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuFlowTest, HowToPlayShowsBothPlayersBindings) {
    launch();
    Prefs::setString("PP_1_Desktop_Left", "LeftArrow");
    Prefs::setString("PP_2_Pad_Respawn", "Joystick2Button18");
    press(Device::Keyboard, "Btn_HowToPlay");
    std::vector<std::string> shown;
    for (Transform* child : shownPage().transform.children())
        if (child->gameObject().name == "Binding") shown.push_back(child->gameObject().get<Text>()->text);
    ASSERT_EQ(shown.size(), 24u); // six actions, two players, two devices
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Left arrow"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "X"), shown.end());
}
