/*
 * Runs a real arcade race and works the on-screen buttons with simulated fingers and mouse, then
 * reads the effect from the car, the pause state and the canvas. Preferences and the number of
 * touch devices have to be set before load(), which builds the scene from them. race() goes on
 * from there past the countdown. Button positions are taken from the live layout each time, and a
 * few frames run after each input so that the game can react.
 */
#include "content/TrackFile.hpp"
#include "content/TrackRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "race/Game_Manager.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

namespace {
using Kind = PointerEvent::Kind;

/// A one-player race on Pinewood with the touch buttons, pressed by fingers and the mouse.
class TouchCanvasTest : public EngineFixture {
protected:
    TouchCanvasTest() : track(*TrackFile::resolve("Pinewood")) { Prefs::openInMemory(); }

    // The game mode and player count are stored before the scene loads, and the frames afterwards
    // let the new scene start up.
    void load() {
        frames(1); // the input layer has polled the touch devices
        Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeArcade);
        Prefs::setInt(PrefKeys::HowManyPlayers, 1);
        engine.scenes().add(track.name, TrackRecipe::recipe(track));
        engine.scenes().loadNow(engine.scenes().indexOf(track.name));
        frames(2);
    }
    void race() {
        load();
        runSeconds(5); // the countdown
        ASSERT_FALSE(car().b_CountdownActivate);
    }
    CarController& car() { return *Game_Manager::instance->list_Cars[0]; }
    // Walks the object list instead of calling scene().find(), which does not return the canvas
    // while it is hidden. The tests need it in that state too.
    GameObject& canvas() {
        for (const auto& obj : scene().objects())
            if (obj->name == "Canvas_MobileButtons") return *obj;
        throw std::runtime_error("no touch canvas");
    }
    /// Window pixels (y down) of a widget's centre.
    static Vec2 centre(GameObject& widget) {
        const ScreenSize size = UiSystem::screenSize();
        const Vec2 c = RectTransform::of(widget).screenRect(size.width, size.height).center();
        // The layout measures y upwards and the pointer measures it downwards, so y is flipped: in
        // a window 720 high, a centre at 100 becomes 620.
        return {c.x, static_cast<float>(size.height) - c.y};
    }
    Vec2 at(const std::string& button) { return centre(canvas().transform.find(button)->gameObject()); }
    // The id tells fingers apart, so a press and its release must use the same one. Two fingers
    // can hold different buttons at once.
    void finger(int id, Kind kind, const std::string& button) {
        input.touch(id, kind, at(button));
        frames(2);
    }
    void click(const std::string& button) {
        input.setMousePosition(at(button));
        input.tap(KeyCode::Mouse0);
        frames(3);
    }
    bool paused() { return Game_Manager::instance->b_Pause; }

    TrackData track;
};

TEST_F(TouchCanvasTest, ShownWhenSwitchedOnOrWhereTheSystemHasATouchScreen) {
    struct Case {
        int touchDevices;
        int stored; // −1: no stored choice
        bool shown;
    };
    // A stored choice wins over the hardware in both directions. Only without one does the
    // presence of a touch device decide.
    for (Case c : {Case{0, -1, false}, Case{1, -1, true}, Case{1, 0, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(testing::Message() << c.touchDevices << " devices, stored " << c.stored);
        // Clears the choice left by the previous case, so that -1 really means nothing is stored.
        Prefs::deleteAll();
        if (c.stored >= 0) Prefs::setInt(PrefKeys::TouchButtons, c.stored);
        // Has to come before load(), whose first frame polls the devices.
        input.setTouchDevices(c.touchDevices);
        load();
        EXPECT_EQ(canvas().activeSelf(), c.shown);
        EXPECT_EQ(scene().find("Canvas_MobileButtons") != nullptr, c.shown) << "player 1's car finds it only when shown";
    }
    // The last case left the canvas shown, so this sees it change from shown to hidden.
    Game_Manager::instance->RaceIsFinished();
    frames(1);
    EXPECT_FALSE(canvas().activeSelf()) << "the race end takes them away";
}

TEST_F(TouchCanvasTest, FingersAndTheMouseDrivePlayerOne) {
    Prefs::setInt(PrefKeys::TouchButtons, 1);
    load();
    finger(0, Kind::Down, "Btn_Mobile_Respawn");
    EXPECT_FALSE(car().b_RespawnMobile) << "no respawn during the countdown";
    finger(0, Kind::Up, "Btn_Mobile_Respawn");
    runSeconds(5);

    const float start = car().VKZ_KMH();
    finger(0, Kind::Down, "Btn_Mobile_Accelerate");
    finger(1, Kind::Down, "Btn_Mobile_Left");
    EXPECT_TRUE(car().b_btn_Acce);
    EXPECT_TRUE(car().b_btn_Left);
    runSeconds(1);
    EXPECT_GT(car().VKZ_KMH(), start + 60);
    EXPECT_LT(car().btn_Rotation, -0.5f) << "steering left";
    finger(1, Kind::Up, "Btn_Mobile_Left");
    EXPECT_FALSE(car().b_btn_Left);
    EXPECT_TRUE(car().b_btn_Acce) << "the other finger still holds the pedal";

    // Lifting the brake lets go of both pedals.
    finger(1, Kind::Down, "Btn_Mobile_Brake");
    // Finger 0 is still down on the accelerator here, which is why the next check can show that
    // lifting the brake clears both flags.
    EXPECT_TRUE(car().b_btn_Break);
    finger(1, Kind::Up, "Btn_Mobile_Brake");
    EXPECT_FALSE(car().b_btn_Acce || car().b_btn_Break);
    finger(0, Kind::Up, "Btn_Mobile_Accelerate");

    input.setMousePosition(at("Btn_Mobile_Right"));
    // Pressed and released separately, unlike click(), so that the held state can be checked in
    // between.
    input.press(KeyCode::Mouse0);
    frames(2);
    EXPECT_TRUE(car().b_btn_Right);
    input.release(KeyCode::Mouse0);
    frames(2);
    EXPECT_FALSE(car().b_btn_Right);

    click("Btn_Mobile_Respawn");
    EXPECT_TRUE(car().b_CarIsRespawning);
}

TEST_F(TouchCanvasTest, PauseTakesThemAwayAndResumeBringsThemBack) {
    Prefs::setInt(PrefKeys::TouchButtons, 1);
    race();
    // This finger is never lifted, so the pedal flag can only be cleared by the pause itself.
    finger(0, Kind::Down, "Btn_Mobile_Accelerate");
    click("Btn_Mobile_Pause");
    EXPECT_TRUE(paused());
    EXPECT_EQ(scene().find("Canvas_MainMenu")->get<Menu_Manager>()->CurrentPage, 0);
    EXPECT_FALSE(canvas().activeSelf());
    EXPECT_FALSE(car().b_btn_Acce) << "the finger's release can no longer reach the hidden button";

    // Resume by the pause key, then by the pause page's button.
    input.tap(KeyCode::P);
    frames(2);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(canvas().activeSelf());
    click("Btn_Mobile_Pause");
    ASSERT_TRUE(paused());
    // click() looks for buttons on the touch canvas only, so the pause page's button is located
    // and tapped directly.
    input.setMousePosition(centre(*scene().find("Btn_Resume")));
    input.tap(KeyCode::Mouse0);
    frames(3);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(canvas().activeSelf());
}

TEST_F(TouchCanvasTest, APauseDoesNotBringBackButtonsThatWereOff) {
    race();
    ASSERT_FALSE(canvas().activeSelf());
    // The first press pauses and the second resumes, which is the moment the buttons could wrongly
    // appear.
    for (int press = 0; press < 2; ++press) {
        input.tap(KeyCode::P);
        frames(2);
    }
    EXPECT_FALSE(paused());
    EXPECT_FALSE(canvas().activeSelf());
}
} // namespace
