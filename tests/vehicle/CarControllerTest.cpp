/*
 * Checks the car component from its key bindings and touch buttons to pausing, speed, engine
 * sound, trigger zones, gold and flip correction. Tests about flags and reactions use a bare car
 * and call its methods directly, while those that need a body or sound spawn a full car over a
 * road. Several results hang on order: a car reads its bindings and decides whether it is a bot on
 * its first active frame, so a test sets up the store, the player number and the AI before running
 * a frame. Settings changed later serve to show that the decision stands.
 */
#include <algorithm>
#include <functional>
#include "ai/CarAI.hpp"
#include "input/InitMobileInputs.hpp"
#include "party/destroyscript.hpp"
#include "party/goldmanager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "vehicle/CarFixture.hpp"
#include "vehicle/KMH.hpp"

namespace {

class CarControllerTest : public CarFixture {
protected:
    /// A car without a body: enough for everything that is not driving.
    CarController& bareCar(int player = 1) {
        // The player number is set after the component is added but before a frame has run, which
        // is early enough for the bindings to be read for that player.
        GameObject& obj = scene().create("Car");
        obj.tag = "Car";
        auto* car = obj.add<CarController>();
        car->playerNumber = player;
        return *car;
    }
    /// A race manager of a free-driving scene: no race set-up runs.
    Game_Manager& raceManager() {
        Scene::Batch batch(scene());
        auto* manager = scene().create("Game_Manager").add<Game_Manager>();
        manager->b_TuningZone = true;
        return *manager;
    }
    /// A trigger volume with a tag, for the car's trigger reactions.
    Collider& volume(const std::string& tag) {
        // The tests hand this collider straight to onTriggerEnter, so it need not overlap the car.
        // The tag is what selects the reaction.
        GameObject& g = scene().create(tag);
        g.tag = tag;
        auto* c = g.add<BoxCollider>();
        c->isTrigger = true;
        return *c;
    }
};

TEST_F(CarControllerTest, BindingsComeFromTheStoreForTheCarsPlayer) {
    Prefs::setString("PP_2_Pad_Left", "Joystick2Axis1");
    Prefs::setString("PP_2_Pad_Right", "Joystick2Axis3");
    Prefs::setString("PP_2_Pad_Acceleration", "Joystick2Axis6");
    Prefs::setString("PP_2_Pad_Break", "Joystick2Axis5");
    Prefs::setString("PP_2_Pad_Respawn", "Joystick2Button19");
    Prefs::setString("PP_2_Desktop_Left", "A");
    Prefs::setString("PP_2_Desktop_Right", "D");
    Prefs::setString("PP_2_Desktop_Acceleration", "W");
    Prefs::setString("PP_2_Desktop_Break", "NoSuchKey");
    Prefs::setString("PP_1_Desktop_Left", "Q"); // another player's binding is not read

    CarController& car = bareCar(2);
    // Called directly, so no frame is needed. Pad bindings stay as text, while desktop names are
    // turned into key codes, and a name that matches no key gives None.
    car.UpdateCarInputs();
    EXPECT_EQ(car.Input_Left, "Joystick2Axis1");
    EXPECT_EQ(car.Input_Right, "Joystick2Axis3");
    EXPECT_EQ(car.Input_Accelerator, "Joystick2Axis6");
    EXPECT_EQ(car.Input_Break, "Joystick2Axis5");
    EXPECT_EQ(car.Respawn, "Joystick2Button19");
    EXPECT_EQ(car.key_Left, KeyCode::A);
    EXPECT_EQ(car.key_Right, KeyCode::D);
    EXPECT_EQ(car.key_Up, KeyCode::W);
    EXPECT_EQ(car.key_Down, KeyCode::None);
    EXPECT_EQ(car.key_Respawn, KeyCode::None); // a missing key reads ""
}

TEST_F(CarControllerTest, KeyNamesMatchExactly) {
    // Case matters, and a joystick button is a key while a joystick axis is not: the axis name
    // gives None like an unknown word.
    const std::pair<const char*, KeyCode> cases[] = {
        {"LeftArrow", KeyCode::LeftArrow}, {"H", KeyCode::H}, {"Joystick1Button16", KeyCode::Joystick1Button16},
        {"", KeyCode::None},               {"leftarrow", KeyCode::None}, {"Joystick1Axis1", KeyCode::None},
    };
    for (auto [name, key] : cases) EXPECT_EQ(CarController::FindTheKeyCodeUpdate(name), key) << name;
}

TEST_F(CarControllerTest, BindingsAreReadWhenFirstActiveAndTouchButtonsFollowPlayerOne) {
    Prefs::setString("PP_1_Desktop_Acceleration", "W");
    Prefs::setString("PP_2_Desktop_Acceleration", "I");
    GameObject& canvas = scene().create("Canvas_MobileButtons");
    auto* mobile = canvas.add<InitMobileInputs>();
    CarController& second = bareCar(2);
    CarController& first = bareCar(1);
    CarController& notReading = bareCar(1);
    // Has to be switched off before the first frame, because that is when the store is read.
    notReading.b_InitInputWhenGameStart = false;
    frames(1);
    EXPECT_EQ(first.key_Up, KeyCode::W);
    EXPECT_EQ(second.key_Up, KeyCode::I);
    // This car skipped the store, so it keeps its built-in key although player 1 has W stored.
    EXPECT_EQ(notReading.key_Up, KeyCode::UpArrow);
    // Player 2's car was created first, and another car of player 1 does not read its inputs; the
    // touch buttons still end up with the player 1 car that does.
    EXPECT_EQ(mobile->carController.get(), &first);
}

TEST_F(CarControllerTest, TouchOperationsWriteTheirFlags) {
    struct Case {
        const char* name;
        std::function<void(CarController&)> op;
        bool acce, brake, left, right; // flags after the call, all set before it
    };
    // Pressing one direction clears the other, and releasing a direction clears only itself. The
    // pedals are not symmetrical: accelerating clears the brake, braking leaves the accelerator
    // alone, and releasing either pedal clears both.
    const Case cases[] = {
        {"AccelerationActivate", &CarController::Btn_AccelerationActivate, true, false, true, true},
        {"AccelerationDeactivate", &CarController::Btn_AccelerationDeactivate, false, false, true, true},
        {"BreakActivate", &CarController::Btn_BreakActivate, true, true, true, true},
        {"BreakDeactivate", &CarController::Btn_BreakDeactivate, false, false, true, true},
        {"LeftActivate", &CarController::Btn_LeftActivate, true, true, true, false},
        {"LeftDeactivate", &CarController::Btn_LeftDeactivate, true, true, false, true},
        {"RightActivate", &CarController::Btn_RightActivate, true, true, false, true},
        {"RightDeactivate", &CarController::Btn_RightDeactivate, true, true, true, false},
    };
    CarController& car = bareCar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four flags are raised before each call, so whatever the call clears shows up.
        car.b_btn_Acce = car.b_btn_Break = car.b_btn_Left = car.b_btn_Right = true;
        c.op(car);
        EXPECT_EQ(car.b_btn_Acce, c.acce);
        EXPECT_EQ(car.b_btn_Break, c.brake);
        EXPECT_EQ(car.b_btn_Left, c.left);
        EXPECT_EQ(car.b_btn_Right, c.right);
    }
    // From released buttons: braking while accelerating keeps the accelerator held.
    car.Btn_AccelerationDeactivate();
    car.Btn_AccelerationActivate();
    car.Btn_BreakActivate();
    EXPECT_TRUE(car.b_btn_Acce && car.b_btn_Break);
}

TEST_F(CarControllerTest, TouchRespawnOnlyWhileRacing) {
    struct Case {
        bool finished, countdown, respawning, expected;
    };
    // After the first row, each row raises exactly one flag, which proves that each of the three
    // blocks the respawn on its own.
    const Case cases[] = {
        {false, false, false, true}, {true, false, false, false}, {false, true, false, false}, {false, false, true, false}};
    CarController& car = bareCar();
    for (const Case& c : cases) {
        // Lowered again for each case, since the first one leaves it raised.
        car.b_RespawnMobile = false;
        car.raceIsFinished = c.finished;
        car.b_CountdownActivate = c.countdown;
        car.b_CarIsRespawning = c.respawning;
        car.Btn_Respawn();
        EXPECT_EQ(car.b_RespawnMobile, c.expected) << c.finished << c.countdown << c.respawning;
    }
}

TEST_F(CarControllerTest, PauseFreezesTheBodyAndGivesBackTheSavedVelocity) {
    road();
    CarController& car = spawn(firstSpec());
    frames(2);
    Rigidbody& rb = *car.rb;
    rb.useGravity = false;
    const Vec3 v{0.4f, 0.0f, 1.5f};
    rb.setVelocity(v);

    car.Pause();
    EXPECT_TRUE(car.b_Pause);
    EXPECT_TRUE(rb.isKinematic());
    const Vec3 frozenAt = car.transform().position();
    // Half a second at 1.5 units a second would carry a free body about 0.75 units, far beyond the
    // tolerance.
    frames(30);
    EXPECT_LT(Math::distance(car.transform().position(), frozenAt), 1e-4f);

    // The same call ends the pause: the body becomes dynamic again and gets the velocity saved
    // when it was frozen.
    car.Pause();
    EXPECT_FALSE(car.b_Pause);
    EXPECT_FALSE(rb.isKinematic());
    EXPECT_LT(Math::distance(rb.velocity(), v), 1e-4f);

    // Two pause cycles give back what the first one saved each time; a respawn keeps it frozen.
    car.Pause();
    car.b_CarIsRespawning = true;
    // Ends the pause itself but leaves the body kinematic, because a respawn in progress still
    // needs it held.
    car.Pause();
    EXPECT_FALSE(car.b_Pause);
    EXPECT_TRUE(rb.isKinematic());
}

TEST_F(CarControllerTest, SpeedReadout) {
    road();
    CarController& car = spawn(firstSpec());
    frames(1);
    car.rb->useGravity = false;
    car.rb->setKinematic(false);
    // The readout is the length of the velocity times 44, rounded to a whole number. Direction
    // plays no part: (3, 0, 4) has length 5 and gives 220, and reversing at 2.5 gives 110.
    const std::pair<Vec3, float> cases[] = {
        {{0, 0, 5}, 220},     {{3, 0, 4}, 220},   {{0, 0, 0}, 0},        {{0, 0, -2.5f}, 110},
        {{0, 0, 0.01f}, 0},   // 0.44 rounds to 0
        {{0, 0.0625f, 0}, 3}, // 2.75
        {{0, 0, 0.125f}, 6},  // 5.5: a tie goes to the even integer
    };
    for (auto [v, kmh] : cases) {
        car.rb->setVelocity(v);
        EXPECT_EQ(car.VKZ_KMH(), kmh) << v.x << " " << v.y << " " << v.z;
    }
}

TEST_F(CarControllerTest, ForwardSpeedIsMeasuredInTheCarsOwnAxes) {
    road();
    CarController& car = spawn(firstSpec());
    frames(1);
    car.transform().setRotation(Math::euler(0, 90, 0)); // facing +X
    frames(1);
    // Only the part along the car's nose counts. Facing +X, that is the 2, and the 0.5 along Z is
    // sideways motion and drops out.
    car.rb->setVelocity({2, 0, 0.5f});
    EXPECT_NEAR(car._localVelovity(), 2, 1e-4f);
    car.rb->setVelocity({-1.5f, 0, 0});
    EXPECT_NEAR(car._localVelovity(), -1.5f, 1e-4f);
}

TEST_F(CarControllerTest, EngineSoundFadesInAndHoldsWhilePaused) {
    road();
    CarController& human = spawn(firstSpec(), {0, 0, 0});
    CarController& bot = spawn(firstSpec(), {2, 0, 0});
    // Enabled before the first frame, so this car is taken for a bot and its engine is fully
    // spatial, against 0.25 for the player's.
    bot.gameObject().get<CarAI>()->enabled = true;
    // Read before the first frame, because the fade then starts from silence and climbs back to
    // this volume.
    const float full = human.audio_->volume();
    frames(1);
    EXPECT_FALSE(human.audio_->mute);
    EXPECT_FLOAT_EQ(human.audio_->spatialBlend, 0.25f);
    EXPECT_FLOAT_EQ(bot.audio_->spatialBlend, 1.0f);
    EXPECT_TRUE(human.audio_->isPlaying());
    runSeconds(1.0);
    EXPECT_NEAR(human.audio_->volume(), 0.2f, 0.01f);
    human.Pause();
    runSeconds(1.0);
    // The paused second adds nothing: the fade has covered one second at 0.2 a second and waits
    // there.
    EXPECT_NEAR(human.audio_->volume(), 0.2f, 0.01f);
    human.Pause();
    // The time a whole fade takes from silence, plus a margin. For a full volume of 0.5 that is
    // 2.6 s, although only 1.5 s are still needed, so the volume must also stop at its target.
    runSeconds(full / 0.2 + 0.1);
    EXPECT_FLOAT_EQ(human.audio_->volume(), full);
}

TEST_F(CarControllerTest, EngineStaysMutedInTheMenuScene) {
    road();
    // This tag is what marks a menu scene. Without such an object, a player's engine is unmuted
    // after one frame, as the fade test shows.
    scene().create("MenuCamera").tag = "CameraMainMenu";
    CarController& car = spawn(firstSpec());
    frames(1);
    EXPECT_TRUE(car.audio_->mute);
}

TEST_F(CarControllerTest, SpeedTextsFollowTheRaceManagersCars) {
    road();
    Game_Manager& manager = raceManager();
    CarController& first = spawn(firstSpec(), {0, 0, 0});
    CarController& second = spawn(firstSpec(), {2, 0, 0});
    second.playerNumber = 2;
    GameObject& hud = scene().create("HUD");
    auto* kmh = hud.add<KMH>();
    kmh->gManager = &manager;
    kmh->txtP1 = scene().create("txtP1").add<Text>();
    kmh->txtP2 = scene().create("txtP2").add<Text>();
    frames(2);
    // Filled by hand, because the free-driving manager runs no race set-up that would do it.
    manager.list_Cars = {&first, &second};
    first.rb->setVelocity({0, 0, 3});
    // Called directly, so no physics step can alter the velocity first: 3 times 44 gives 132.
    kmh->onFrame();
    EXPECT_EQ(kmh->txtP1->text, "KMH: 132");
    EXPECT_EQ(kmh->txtP2->text, ""); // player 2 has no camera
}

TEST_F(CarControllerTest, BotIsDecidedOnceWhenFirstActive) {
    CarController& bot = bareCar(3);
    auto* ai = bot.gameObject().add<CarAI>();
    ai->enabled = true;
    CarController& human = bareCar(1);
    auto* humanAi = human.gameObject().add<CarAI>();
    frames(1);
    EXPECT_TRUE(bot.b_AutoAcceleration);
    EXPECT_FALSE(human.b_AutoAcceleration);
    EXPECT_EQ(human.carAI.get(), humanAi);
    // Turned on one frame too late: the car was already taken for a player, and it stays one.
    humanAi->enabled = true;
    frames(1);
    EXPECT_FALSE(human.b_AutoAcceleration);
}

TEST_F(CarControllerTest, CountdownFlagComesFromTheRaceManagerWhenCreated) {
    Game_Manager* manager = &raceManager();
    manager->b_UseCountdown = true;
    // No frame runs in this test, so the flag must be copied while the car is being created.
    EXPECT_TRUE(bareCar().b_CountdownActivate);
    manager->b_UseCountdown = false;
    EXPECT_FALSE(bareCar().b_CountdownActivate);
    // An inactive manager is ignored: its countdown is switched on again below, yet the new car
    // starts without one.
    manager->gameObject().setActive(false);
    manager->b_UseCountdown = true;
    EXPECT_FALSE(bareCar().b_CountdownActivate);
}

// Adds the gold display and breakable tiles to the car tests. The stored number of players decides
// whether gold is played for at all, so each test writes it before it creates anything.
class GoldTest : public CarControllerTest {
protected:
    struct Display {
        goldmanager* gold;
        Text* text;
    };
    Display goldDisplay() {
        GameObject& g = scene().create("Gold");
        auto* gold = g.add<goldmanager>();
        auto* text = scene().create("GoldText", &g.transform).add<Text>();
        gold->goldtext = text;
        return {gold, text};
    }
    // The tag makes the car treat the volume as a tile, and the destroyscript holds whether the
    // tile has been triggered.
    Collider& hexagon() {
        Collider& c = volume("hexagone");
        c.gameObject().add<destroyscript>();
        return c;
    }
};

TEST_F(GoldTest, OnePlayerCollectsOneCoinPerTile) {
    Prefs::setInt("HowManyPlayers", 1);
    Display display = goldDisplay();
    CarController& car = bareCar();
    frames(1);
    Collider& tile = hexagon();
    Collider& other = hexagon();
    frames(1);
    auto log = Log::capture();
    car.onTriggerEnter(tile);
    car.onTriggerEnter(tile); // a second collider of the same car in the same tile
    car.onTriggerEnter(other);
    // Three entries but two tiles: the repeated entry pays nothing, so the total is 2. The log
    // carries one line for each coin shown and must agree.
    EXPECT_EQ(car.goldint, 2);
    EXPECT_EQ(display.text->text, "2");
    EXPECT_TRUE(tile.gameObject().get<destroyscript>()->kilitbool);
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "sesçaaaal"), 2);

    // Two exits match the two entries, so the car has left the tile completely before it comes
    // back.
    car.onTriggerExit(tile);
    car.onTriggerExit(tile);
    car.onTriggerEnter(tile); // left and came back: the tile has paid already
    EXPECT_EQ(car.goldint, 2);
    const std::vector<std::string> after = log.lines();
    EXPECT_EQ(std::count(after.begin(), after.end(), "sesçaaaal"), 2) << "no coin shown either";
}

TEST_F(GoldTest, AVanishedTilePaysNothing) {
    Prefs::setInt("HowManyPlayers", 1);
    goldDisplay();
    CarController& car = bareCar();
    frames(1);
    Collider& tile = hexagon();
    frames(1);
    // Calling this directly makes the tile vanish without a car having touched it.
    tile.gameObject().get<destroyscript>()->bekleanim(); // gone before the player gets there
    car.onTriggerEnter(tile);
    EXPECT_EQ(car.goldint, 0);
}

TEST_F(GoldTest, TwoPlayersHideTheDisplayAndCollectNothing) {
    Prefs::setInt("HowManyPlayers", 2);
    Display display = goldDisplay();
    CarController& car = bareCar();
    frames(1);
    EXPECT_FALSE(display.gold->gameObject().activeSelf());
    Collider& tile = hexagon();
    frames(1);
    car.onTriggerEnter(tile);
    EXPECT_EQ(car.goldint, 0);
    // The tile is still triggered when a second player rules out gold: breaking and paying are
    // separate effects.
    EXPECT_TRUE(tile.gameObject().get<destroyscript>()->kilitbool);
}

TEST_F(GoldTest, BotBreaksTheTileWithoutGold) {
    Prefs::setInt("HowManyPlayers", 1);
    goldDisplay();
    CarController& bot = bareCar(3);
    bot.gameObject().add<CarAI>()->enabled = true;
    frames(1);
    Collider& tile = hexagon();
    frames(1);
    bot.onTriggerEnter(tile);
    EXPECT_EQ(bot.goldint, 0);
    // A bot holds no link to the gold manager, which is why its count stays at zero while the tile
    // breaks as usual.
    EXPECT_FALSE(bot.goldManager);
    EXPECT_TRUE(tile.gameObject().get<destroyscript>()->kilitbool);
}

TEST_F(CarControllerTest, FallingFloorRightsTheCarHalfASecondLater) {
    CarController& car = bareCar();
    car.transform().setRotation(Math::euler(0, 0, 90));
    frames(1);
    car.onTriggerEnter(volume("katindi"));
    // The two waits bracket the half second: 27 frames end at 0.45 s, before the correction, and 6
    // more end at 0.55 s, after it has begun. Its first steps must already have reduced the 90
    // degree roll.
    runSeconds(0.45);
    EXPECT_FALSE(car.rot_correct);
    EXPECT_NEAR(car.transform().eulerAngles().z, 90, 0.01f);
    runSeconds(0.1);
    EXPECT_TRUE(car.rot_correct);
    EXPECT_LT(car.transform().eulerAngles().z, 90);
}

TEST_F(CarControllerTest, RespawnZoneAndBallZoneAskForARespawn) {
    CarController& car = bareCar();
    frames(1);
    auto log = Log::capture();
    car.onTriggerEnter(volume("RespawnZone"));
    GameObject& ball = scene().create("Ball");
    ball.tag = "BallZone";
    Collision hit;
    // The ball is met as a solid contact and not as a trigger. Only the object is filled in, since
    // its tag decides the reaction.
    hit.gameObject = &ball;
    car.onCollisionBegin(hit);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Car Respawn", "Car Respawn", "çalıştı"}));
}

TEST_F(CarControllerTest, PartyFinishShowsThePanelForAPlayer) {
    Game_Manager* manager = &raceManager();
    GameObject& panel = scene().create("UIFinishPanel");
    // Hidden at first, so that finding it active proves the car's finish opened it.
    panel.setActive(false);
    manager->UIFinishPanel = &panel;
    CarController& car = bareCar();
    CarController& bot = bareCar(3);
    bot.gameObject().add<CarAI>()->enabled = true;
    frames(1);
    auto log = Log::capture();
    car.onTriggerEnter(volume("Finishcollider"));
    EXPECT_TRUE(panel.activeSelf());
    // Compared before the bot arrives, so the line can only come from the player's finish.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"player kazandı"});
    bot.onTriggerEnter(volume("Finishcollider"));
    EXPECT_EQ(manager->qualifiedint, 1);
}

TEST_F(CarControllerTest, FlipCorrectionLevelsTheCarKeepingItsHeading) {
    road();
    CarController& car = spawn(firstSpec(), {0, 0, 0}, 1.0f);
    frames(1);
    // Without gravity the car does not drop onto the road, so the turning measured here is the
    // correction's own.
    car.rb->useGravity = false;
    car.transform().setRotation(Math::euler(0, 40, 170));
    car.beklecorrect();
    // At 30 degrees a second, 60 of the 170 degrees are done after two seconds and the flag must
    // still be up. The whole turn takes about 5.7 s, so after seven seconds it must be down.
    runSeconds(2.0);
    EXPECT_TRUE(car.rot_correct) << "30 degrees per second needs about 6 s for 170";
    runSeconds(5.0);
    EXPECT_FALSE(car.rot_correct);
    // Compares whole rotations, so the roll must be gone and the heading of 40 degrees must have
    // survived.
    EXPECT_LT(Math::angle(car.transform().rotation(), Math::euler(0, 40, 0)), 0.01f);
}

} // namespace
