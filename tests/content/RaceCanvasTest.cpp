/*
 * Drives the pages laid over a race: pause, results, standings, controls and each player's cues.
 * Most tests load Pinewood, run past the countdown, open a page by key or by number, and then
 * check the current page, the focused button, the pause flags and the scene that is active
 * afterwards. Pause state is spread over the race manager, the lap counter and every car, so it is
 * checked as a whole. The last two tests build more by hand: one a canvas in a bare scene, the
 * other a championship that outlives a scene change.
 */
#include <gtest/gtest.h>
#include <string>
#include "content/RaceCanvas.hpp"
#include "content/TrackFile.hpp"
#include "content/TrackRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "data/championshipInventory.hpp"
#include "frontend/Menu_Manager.hpp"
#include "input/BindingKey.hpp"
#include "input/CheckForInputs.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "race/PauseManager.hpp"
#include "race/championshipM.hpp"
#include "race/RacePage.hpp"
#include "race/RespawnHint.hpp"
#include "race/WrongWayWarning.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// The build list of the game in small: a first scene, the menu at index 1, then Pinewood.
class RaceCanvasTest : public EngineFixture {
protected:
    // The stub scenes hold next to nothing. MenuMarker exists only in the menu stub, so finding it
    // proves that the menu was loaded.
    RaceCanvasTest() {
        Prefs::openInMemory();
        Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeArcade);
        Prefs::setInt(PrefKeys::HowManyPlayers, 1);
        engine.scenes().add("First", [](Scene&) {});
        engine.scenes().add("Menu", [](Scene& s) { s.create("MenuMarker"); });
        engine.scenes().add("Pinewood", TrackRecipe::recipe(*TrackFile::resolve("Pinewood")));
    }

    /// Pinewood loaded and raced for a few seconds, past the countdown.
    void race() {
        engine.scenes().loadNow(engine.scenes().indexOf("Pinewood"));
        runSeconds(5);
        // A failed ASSERT leaves this helper and marks the test as failed, but the calling test
        // runs on.
        ASSERT_EQ(pages().CurrentPage, RacePage::Race);
    }
    // The second frame lets the page react to the key before a test looks at it.
    void tap(KeyCode k) {
        input.tap(k);
        frames(2);
    }
    Menu_Manager& pages() { return *scene().find("Canvas_MainMenu")->get<Menu_Manager>(); }
    // The page number is the index into List_GroupCanvas, and at() throws for a number outside the
    // list.
    GameObject& page(int n) { return pages().List_GroupCanvas.at(n)->gameObject(); }
    // Names such as Btn_Restart and Btn_Menu occur on several pages, so the name alone is not
    // enough and the button must also lie below the given page. Null if there is none.
    Button* button(int pageNumber, const std::string& name) {
        for (Button* b : scene().findAll<Button>())
            if (b->gameObject().name == name && b->gameObject().transform.isChildOf(page(pageNumber).transform)) return b;
        return nullptr;
    }
    Game_Manager& manager() { return *scene().find("Game_Manager")->get<Game_Manager>(); }
    PauseManager& pauser() { return *scene().find("PauseManager")->get<PauseManager>(); }
    GameObject* focused() { return scene().find("EventSystem")->get<EventSystem>()->currentSelectedGameObject(); }
    /// Every pause flag of the race: the race manager's, the countdown's and every car's.
    bool anythingPaused() {
        // One set flag makes this true, so the useful answer is false: it proves that the manager,
        // the countdown and every car are released. Empty car slots are skipped.
        bool any = manager().b_Pause || scene().find("StartLine_lapCounter")->get<LapCounter>()->b_Pause;
        for (const Ref<CarController>& car : manager().list_Cars) any = any || (car && car->b_Pause);
        return any;
    }
    void pause() {
        tap(KeyCode::P);
        ASSERT_EQ(pages().CurrentPage, RacePage::Pause);
        ASSERT_TRUE(pauser().paused());
    }
};
} // namespace

TEST_F(RaceCanvasTest, PausePageFocusesResumeAndReturnEscOrPGoBackToTheRace) {
    race();
    // Can be kept over all three rounds, because resuming goes on with the same scene and does not
    // load it again.
    LapCounter& lap = *scene().find("StartLine_lapCounter")->get<LapCounter>();
    // Return presses the focused Resume button, while Escape and P work as keys of their own. Each
    // round pauses again, so a resume that left something behind would show in the next one.
    for (KeyCode k : {KeyCode::Return, KeyCode::Escape, KeyCode::P}) {
        SCOPED_TRACE(keyName(k));
        pause();
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->name, "Btn_Resume");
        EXPECT_TRUE(anythingPaused());
        tap(k);
        EXPECT_EQ(pages().CurrentPage, RacePage::Race);
        EXPECT_FALSE(pauser().paused());
        EXPECT_FALSE(anythingPaused());
        const float time = lap.Timer;
        runSeconds(0.5);
        EXPECT_GT(lap.Timer, time) << "the race time runs again";
    }
}

TEST_F(RaceCanvasTest, PausePageNavigatesItsColumnWithTheVolumeAndTheControls) {
    race();
    pause();
    // The focus starts on Btn_Resume, so six steps down visit the other five entries and end where
    // they began.
    for (const char* next : {"Btn_Restart", "Slider_Volume", "Mute", "Btn_Controls", "Btn_Menu", "Btn_Resume"}) {
        tap(KeyCode::DownArrow);
        EXPECT_EQ(focused()->name, next) << "the column runs down and wraps";
    }
    // The volume is the menu's own: stored, and heard at once.
    for (int i = 0; i < 2; ++i) tap(KeyCode::UpArrow);
    // The first step up wraps from Btn_Resume to Btn_Menu, the second reaches Btn_Controls. Two
    // more pass Mute and stop on the slider.
    EXPECT_EQ(focused()->name, "Btn_Controls");
    tap(KeyCode::UpArrow);
    tap(KeyCode::UpArrow);
    EXPECT_EQ(focused()->name, "Slider_Volume");
    tap(KeyCode::LeftArrow);
    // The fallback is the full volume 1, so this fails too if the key was never stored.
    EXPECT_LT(Prefs::getFloat(PrefKeys::GlobalVolume, 1), 1.0f);
    EXPECT_FLOAT_EQ(Audio::masterVolume(), Prefs::getFloat(PrefKeys::GlobalVolume, 1));
}

TEST_F(RaceCanvasTest, RestartRacesTheTrackAgainFromTheCountdown) {
    race();
    pause();
    // A weak handle: the new manager may well take the old one's memory.
    const Ref<Game_Manager> before = &manager();
    // The press releases the flags at once, while the scene is replaced only in the next frame.
    // The check right after it therefore still reads the old race.
    button(RacePage::Pause, "Btn_Restart")->press();
    EXPECT_FALSE(anythingPaused()) << "released before the scene goes";
    frames(1);
    ASSERT_TRUE(scene().find("Game_Manager"));
    EXPECT_FALSE(before) << "the scene's manager is a new one";
    EXPECT_EQ(scene().name(), "Pinewood");
    // One second is still within the countdown, so the cars have to be held by it but not by a
    // pause.
    runSeconds(1);
    EXPECT_FALSE(anythingPaused());
    EXPECT_FALSE(manager().list_Cars.empty());
    EXPECT_TRUE(manager().list_Cars[0]->b_CountdownActivate) << "a new countdown holds the cars";
}

TEST_F(RaceCanvasTest, MainMenuReleasesThePauseAndLoadsSceneOne) {
    race();
    pause();
    button(RacePage::Pause, "Btn_Menu")->press();
    // Read before the next frame, while the race scene and its pause manager still exist.
    EXPECT_FALSE(pauser().paused());
    EXPECT_FALSE(anythingPaused());
    frames(1);
    // The pause manager loads the menu by its fixed index, so the name of the active scene is
    // turned back into an index for the comparison.
    EXPECT_EQ(engine.scenes().indexOf(scene().name()), PauseManager::MenuScene);
    EXPECT_TRUE(scene().find("MenuMarker"));
}

TEST_F(RaceCanvasTest, EveryResultPageFocusesItsMainActionAndGoesBackToTheMenu) {
    struct Case {
        int page;
        const char* focus;
        KeyCode back; // None: the Main menu button is clicked
    };
    const Case cases[] = {
        {RacePage::ArcadeResult, "Btn_Restart", KeyCode::Escape},
        {RacePage::Congratulation, "Btn_Menu", KeyCode::Escape},
        {RacePage::ChampionshipResult, "Btn_NextPage", KeyCode::JoystickButton17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Every round ends in the menu, so the next one needs a freshly loaded race.
        race();
        // Jumps straight to the page; the race itself is not driven to its end.
        pages().GoToOtherPageWithHisNumber(c.page);
        frames(2);
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->name, c.focus);
        // The name is not proof enough, as the pause page has a Btn_Restart and a Btn_Menu too.
        EXPECT_TRUE(focused()->transform.isChildOf(page(c.page).transform));
        if (c.back == KeyCode::None)
            button(c.page, "Btn_Menu")->press();
        else
            input.tap(c.back);
        frames(2);
        EXPECT_TRUE(scene().find("MenuMarker"));
    }
}

TEST_F(RaceCanvasTest, RaceAgainOnAResultPageReloadsTheTrack) {
    race();
    pages().GoToOtherPageWithHisNumber(RacePage::ArcadeResult);
    frames(2);
    // A weak handle: the new manager may well take the old one's memory.
    const Ref<Game_Manager> before = &manager();
    // Return presses the focused Btn_Restart. The scene is called Pinewood before and after, so
    // only the dead handle to the old manager shows that the track was loaded again.
    tap(KeyCode::Return);
    EXPECT_EQ(scene().name(), "Pinewood");
    EXPECT_FALSE(before) << "the scene's manager is a new one";
}

TEST_F(RaceCanvasTest, APauseOverAnotherPageResumesToThatPage) {
    race();
    pages().GoToOtherPageWithHisNumber(RacePage::Congratulation);
    frames(1);
    // Opens the pause page through the input object's own method, without a key press.
    scene().find("Check_GamepadInputs")->get<CheckForInputs>()->F_OpenMenu();
    frames(1);
    ASSERT_EQ(pages().CurrentPage, RacePage::Pause);
    // Escape on the congratulation page leads to the menu. If both pages answered this one press,
    // the scene would no longer be Pinewood.
    tap(KeyCode::Escape);
    ASSERT_EQ(scene().name(), "Pinewood") << "one Esc goes back one page, not on to the menu";
    EXPECT_EQ(pages().CurrentPage, RacePage::Congratulation);
    EXPECT_FALSE(anythingPaused());
}

TEST_F(RaceCanvasTest, PausePageNamesTheRespawnKeysAsStoredNow) {
    race();
    pause();
    // The path is looked up from the pause page, so a line of the same name elsewhere cannot be
    // picked up by mistake.
    Transform* line = page(RacePage::Pause).transform.find("Panel/RespawnHint");
    ASSERT_TRUE(line);
    Text& text = *line->gameObject().get<Text>();
    EXPECT_EQ(text.text, "Stuck? Press H to return to the track");
    // Rebound on the controls page: the line follows once the page is back.
    Prefs::setString(BindingKey::make(1, BindingKey::kDesktop, BindingKey::RespawnAction), "R");
    // One frame is enough for the line to show the new key, with the pause page open all the time.
    frames(1);
    EXPECT_EQ(text.text, "Stuck? Press R to return to the track");
}

TEST_F(RaceCanvasTest, GridPlacesDuringTheCountdownAndEachPlayersCuesOverTheirHalf) {
    // Stored before the track is loaded, because the cars and the cues are set up for the number
    // of players during the load.
    Prefs::setInt(PrefKeys::HowManyPlayers, 2);
    engine.scenes().loadNow(engine.scenes().indexOf("Pinewood"));
    // Does not use race(), which would run past the countdown that is examined here.
    runSeconds(1.5);
    LapCounter& lap = *scene().find("StartLine_lapCounter")->get<LapCounter>();
    ASSERT_EQ(lap.Timer, 0) << "still counting down";
    // Place and number of cars: player 1 stands first of four on the grid, player 2 second.
    EXPECT_EQ(lap.Txt_P1->text, "1/4");
    EXPECT_EQ(lap.Txt_P2->text, "2/4");
    EXPECT_EQ(lap.carPosition, (std::vector<int>{1, 2, 3, 4}));

    // Player 1's view is the right half, player 2's the left; each has its own cues there.
    for (int player : {1, 2}) {
        SCOPED_TRACE(player);
        GameObject* area = scene().find("Player" + std::to_string(player) + "Cues");
        ASSERT_TRUE(area);
        EXPECT_TRUE(area->activeInHierarchy());
        const RectTransform& rt = RectTransform::of(*area);
        EXPECT_EQ(rt.anchorMin, (Vec2{player == 1 ? 0.5f : 0.0f, 0}));
        EXPECT_EQ(rt.anchorMax, (Vec2{player == 1 ? 1.0f : 0.5f, 1}));
        // Players count from 1 and cars from 0, so player 2 belongs to list_Cars[1]. Both cues of
        // an area have to follow that same car.
        EXPECT_EQ(area->get<WrongWayWarning>()->car.get(), manager().list_Cars[player - 1].get());
        EXPECT_EQ(area->get<RespawnHint>()->car.get(), manager().list_Cars[player - 1].get());
    }
    // The places run on from the grid when the race starts, with no jump to the back.
    for (int k = 0; k < 150 && lap.Timer < 0.3f; ++k) frames(1);
    // The loop above stops 0.3 seconds into the race, or after 150 frames at the latest, so the
    // order expected here is still that of the grid.
    EXPECT_EQ(lap.carPosition, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(lap.Txt_P1->text, "1/4");
}

TEST_F(RaceCanvasTest, OnePlayersCuesCoverTheScreenAndABotsSlotHasNone) {
    race();
    GameObject* first = scene().find("Player1Cues");
    ASSERT_TRUE(first);
    // Anchors from 0,0 to 1,1 span the whole screen, where two players get half the width each.
    EXPECT_EQ(RectTransform::of(*first).anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(RectTransform::of(*first).anchorMax, (Vec2{1, 1}));
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_FALSE(scene().find("Player2Cues")) << "player 2's slot is a bot's";
}

using RaceCanvasControlsTest = EngineFixture;

// Runs on the plain engine fixture, without a track, so the test creates the event system, the
// pause manager and the canvas itself.
TEST_F(RaceCanvasControlsTest, AControlsPageIsReachedFromThePausePageAndLeadsBackToIt) {
    RaceCanvas::Options options;
    int built = 0;
    // The canvas calls this to get its controls page and passes in the way back. The page is
    // handed over inactive, and its button does nothing but call back. The counter is captured by
    // reference to show that the page is built exactly once.
    options.controlsPage = [&built](Scene& s, Transform& canvas, std::function<void()> back) -> GameObject& {
        ++built;
        GameObject& p = s.create("Page_Controls", &canvas);
        p.add<CanvasGroup>();
        p.setActive(false);
        s.create("Btn_Back", &p.transform).add<Button>()->onClick.addListener(std::move(back));
        return p;
    };
    scene().create("EventSystem").add<EventSystem>();
    scene().create("PauseManager").add<PauseManager>();
    RaceCanvas::Built ui = RaceCanvas::build(scene(), options);
    ASSERT_EQ(built, 1);
    // There is one entry for every RacePage value, which is what makes the enum usable as an index
    // below.
    ASSERT_EQ(ui.menu->List_GroupCanvas.size(), static_cast<std::size_t>(RacePage::Count));
    EXPECT_EQ(ui.menu->List_GroupCanvas[RacePage::Controls]->gameObject().name, "Page_Controls");

    ui.menu->GoToOtherPageWithHisNumber(RacePage::Pause);
    frames(1);
    Transform* controls = ui.menu->List_GroupCanvas[RacePage::Pause]->gameObject().transform.find("Panel/Btn_Controls");
    ASSERT_TRUE(controls);
    controls->gameObject().get<Button>()->press();
    frames(1);
    EXPECT_EQ(ui.menu->CurrentPage, RacePage::Controls);
    scene().find("Btn_Back")->get<Button>()->press();
    frames(1);
    // The callback given to the factory leads to the page from which the controls were opened, not
    // to the race.
    EXPECT_EQ(ui.menu->CurrentPage, RacePage::Pause);
}

TEST_F(RaceCanvasTest, TheStandingsRestartWaitsForAKeyThenDrivesTheChampionshipFromItsFirstTrack) {
    // The instance is static and would outlast this test. A destructor clears it on every way out,
    // including the early return of a failed ASSERT.
    struct ForgetManager {
        ~ForgetManager() { championshipM::instance.reset(); }
    } forget;
    auto cup = std::make_shared<championshipInventory>();
    // The reference stays valid because no further championship is added to the list. The three
    // lists run in parallel, one entry per track; both tracks are Pinewood, the only track in this
    // build list.
    _Championship& c = cup->listOfChampionship.emplace_back();
    c.scenesName = {"Pinewood", "Pinewood"};
    c.TracksName = {"Pinewood Park", "Pinewood Park"};
    c.AI_Difficulty = {0, 1};
    // The manager is created in the first scene and still used after race() has loaded Pinewood,
    // so it has to survive the scene change.
    engine.scenes().loadNow(0);
    championshipM& m = *scene().create("championshipManager").add<championshipM>();
    m.champInventory = cup;
    race();
    // The two tracks have indices 0 and 1, so 2 means that both have been driven.
    m.currentTrackInTheList = 2; // the final standings
    // Filled so that the emptying at the end can be seen.
    m.listScore = {4, 3, 2, 1};
    // A marker that exists only in this load of the track. Its disappearance shows the reload,
    // since the scene's name stays the same.
    scene().create("OldRace");
    // The final standings show Restart.
    pages().GoToOtherPageWithHisNumber(RacePage::ChampionshipResult);
    Button& restart = *page(RacePage::ChampionshipResult).transform.find("Btn_RestartChampionship")->gameObject().get<Button>();
    // Switched on by hand, as the test jumps to the page with made-up scores and does not finish a
    // race.
    restart.gameObject().setActive(true);
    frames(1);
    restart.press();
    frames(1);
    ASSERT_EQ(pages().CurrentPage, RacePage::PressAnyKey);
    runSeconds(0.6);
    tap(KeyCode::Space);
    // The key does not change the scene at once: the loading page comes first, and the wait below
    // gives the new race time to replace the old one.
    EXPECT_EQ(pages().CurrentPage, RacePage::Loading);
    ASSERT_TRUE(engine.runUntil([&] { return scene().find("OldRace") == nullptr; }, 60));
    // Back from 2 to 0 with the scores cleared, so the championship starts over and does not carry
    // on from its standings.
    EXPECT_EQ(m.currentTrackInTheList, 0);
    EXPECT_TRUE(m.listScore.empty());
}
