/*
 * Exercises a computer-driven car on a flat road, either by calling one decision step directly or
 * by releasing the bot and letting simulated time pass. The fixture hands the bot over with its
 * countdown flag still set, so a test can arrange obstacles, targets and tables before release()
 * lets it drive. Results are read from the car's button flags, turn rate and thrust, from the
 * bot's own state fields and from captured log lines. Timed tests usually freeze the body first,
 * so that speed reads zero and the waits run on a predictable schedule.
 */
#include <algorithm>
#include <cmath>
#include "ai/BotFixture.hpp"
#include "data/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "race/DifficultyManager.hpp"
#include "vehicle/CheckOtherCarCollision.hpp"

namespace {

// Places targets and obstacles relative to the car as it stands after settling, so the expected
// angles and ray hits do not depend on where the springs left it.
class CarAITest : public BotFixture {
protected:
    // Compares whole lines, so "Car Respawn" and "Car need to be respawn" are counted apart.
    static int count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    /// A point `distance` ahead of the bot's front reference, `degrees` to the right.
    static Vec3 aheadOfFront(CarAI& ai, float degrees, float distance) {
        const Transform& car = ai.transform();
        // Turning about the car's own up axis keeps the point in the car's plane, so a slight tilt
        // on the springs adds nothing to the angle.
        const Vec3 dir = Math::angleAxis(degrees, car.up()) * car.forward();
        return carOf(ai).frontCapsuleCollider->transform.position() + dir * distance;
    }
    /// A static box placed in the bot's own frame (position and yaw relative to the car).
    GameObject& boxNear(CarAI& ai, const Vec3& local, const Vec3& size, float yaw, const std::string& tag = "Wall") {
        // The position goes through the car's transform here, but the box starts without the car's
        // rotation; the next line adds it together with the yaw.
        GameObject& g = box("Obstacle", ai.transform().transformPoint(local), size, tag);
        g.transform.setRotation(ai.transform().rotation() * Math::euler(0, yaw, 0));
        return g;
    }
};

// --- steering -------------------------------------------------------------------------------

struct SteerCase {
    const char* name;
    float targetDegrees; ///< where the target lies, + right
    // The bot's state is text: the word "Null" stands for a free road and is not a null pointer.
    const char* obstacles;
    // Copied into b_DisableRotation, which swaps the steering side: an obstacle on the right then
    // gives right instead of left.
    bool reversing;
    bool sliding;
    bool left, right;
};

// Calls the steering step once per case and checks both the chosen side and the turn rate. An
// obstacle overrides the target: with the target 10 degrees to the left and an obstacle also on
// the left, the bot steers right.
TEST_F(CarAITest, SteeringFollowsTheDeadZoneAndTheObstacleSide) {
    const SteerCase cases[] = {
        {"target within the dead zone", 1.5f, "Null", false, false, false, false},
        {"target to the right", 10, "Null", false, false, false, true},
        {"target to the left", -10, "Null", false, false, true, false},
        {"obstacle on the left", -10, "Left", false, false, false, true},
        {"obstacle on the right", 10, "Right", false, false, true, false},
        {"obstacle on the right, sliding model", 10, "Right", false, true, true, false},
        {"reversing from an obstacle on the right", -10, "Right", true, false, false, true},
        {"reversing from an obstacle on the left", 10, "Left", true, false, true, false},
        {"reversing in the open", 10, "Null", true, false, true, false},
    };
    CarAI& ai = bot();
    CarController& car = carOf(ai);
    // A straight curve returns its input, so the closeness 1 - 0.5 / 2 = 0.75 reaches the turn
    // rate unchanged.
    ai.curveOvaidObstacle = AnimationCurve::linear(0, 0, 1, 1);
    ai.offsetRandomEulerAngle = -10;
    const float base = 60; // 70 + the offset
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.name);
        steeringTarget(2).transform.setPosition(aheadOfFront(ai, c.targetDegrees, 1.45f));
        ai.Obstacles = c.obstacles;
        ai.ObstacleDistance = 0.5f; // closeness 0.75 on the ray of length 2
        ai.b_DisableRotation = c.reversing;
        car.b_UseSlidingSystem = c.sliding;
        // Has to be set again for each case, because the step raises it on a free road and zeroes
        // it at an obstacle.
        ai.smoothAvoid = 0.5f;
        // Both buttons start pressed, so an expected false proves that the step cleared the button
        // and did not merely leave it alone.
        car.b_btn_Left = car.b_btn_Right = true;

        ai.TurnLeftAndRight();

        // The angle carries no sign: a target at -10 degrees reads 10, and the side shows in the
        // buttons.
        EXPECT_NEAR(ai.angle, std::fabs(c.targetDegrees), 0.05f);
        EXPECT_EQ(car.b_btn_Left, c.left);
        EXPECT_EQ(car.b_btn_Right, c.right);
        // A target at 10 degrees gives 10 / 15, or about 0.67, so with smoothAvoid just above 0.5
        // the rate is a little over 20. Reversing replaces the angle term by a flat 2, which gives
        // a little over 60.
        const float factor = c.reversing ? 2 : ai.angle / 15;
        if (std::string(c.obstacles) == "Null") {
            EXPECT_FLOAT_EQ(ai.smoothAvoid, 0.5f + h * 0.5f);
            // Inside the dead zone the rate still follows the angle.
            EXPECT_NEAR(car.eulerAngleVelocity.y, ai.smoothAvoid * factor * base, 1e-3f);
        } else {
            EXPECT_EQ(ai.smoothAvoid, 0);
            // At an obstacle the target angle plays no part: 0.75 * 60 * 9 = 405, or 0.75 * 60 *
            // 0.1 = 4.5 with the sliding model. The rate is positive for left and right alike.
            EXPECT_NEAR(car.eulerAngleVelocity.y, 0.75f * base * (c.sliding ? 0.1f : 9.0f), 1e-3f);
        }
    }
}

// During recovery the steering step still measures the angle but writes neither the buttons nor
// the rate.
TEST_F(CarAITest, ContactRecoveryLeavesTheFlagsAndTurnRateAsTheyWere) {
    CarAI& ai = bot();
    CarController& car = carOf(ai);
    steeringTarget(2).transform.setPosition(aheadOfFront(ai, 20, 1.45f));
    ai.b_contactWithOtherCar = true;
    car.b_btn_Left = true;
    // An arbitrary marker; the check is that it comes back exactly.
    car.eulerAngleVelocity.y = 33;
    ai.TurnLeftAndRight();
    EXPECT_NEAR(ai.angle, 20, 0.05f);
    EXPECT_TRUE(car.b_btn_Left);
    EXPECT_FALSE(car.b_btn_Right);
    EXPECT_EQ(car.eulerAngleVelocity.y, 33);
}

// --- obstacle rays ----------------------------------------------------------------------------

struct ObstacleCase {
    const char* name;
    Vec3 at;   ///< in the car's frame
    Vec3 size;
    float yaw; ///< degrees, in the car's frame
    // Applied after the yaw, about the obstacle's own x axis; the negative value in the road case
    // lifts the far end.
    float pitch;
    const char* expected;
};

TEST_F(CarAITest, ObstacleSideComesFromTheRaysInOrder) {
    // The car's front reference sits 0.2 ahead of its centre, the front wheel ray origins
    // 0.16 ahead and 0.14 to each side; the rays reach 2 (centre), 1 (front), 1.4 (diagonals).
    const ObstacleCase cases[] = {
        {"nothing ahead", {0, 0, -5}, {0.1f, 0.1f, 0.1f}, 0, 0, "Null"},
        // A face turned toward the car's right: the wall closes in from the right.
        {"slanted wall nearer on the right", {0, 0, 1.8f}, {1, 0.4f, 0.05f}, 45, 0, "Right"},
        {"slanted wall nearer on the left", {0, 0, 1.8f}, {1, 0.4f, 0.05f}, -45, 0, "Left"},
        {"centre and left diagonal: the left diagonal has the last word", {-0.3f, 0, 1.3f}, {0.8f, 0.4f, 0.05f}, 10, 0, "Left"},
        {"only the right diagonal", {0.55f, 0, 1.15f}, {0.2f, 0.4f, 0.2f}, 0, 0, "Right"},
        {"only the left front ray", {-0.14f, 0, 0.9f}, {0.1f, 0.4f, 0.1f}, 0, 0, "Left"},
        {"only the right front ray", {0.14f, 0, 0.9f}, {0.1f, 0.4f, 0.1f}, 0, 0, "Right"},
        // Walls share the road's layer; a rising road face is ground, not an obstacle.
        {"road rising ahead", {0, -0.05f, 1.6f}, {3, 0.1f, 2}, 0, -20, "Null"},
    };
    CarAI& ai = bot();
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets the default "Wall" tag, the rising road included, so the tag cannot be
        // what tells ground from obstacle.
        GameObject& wall = boxNear(ai, c.at, c.size, c.yaw);
        wall.transform.setRotation(wall.transform.rotation() * Math::euler(c.pitch, 0, 0));
        // Stale values from an imagined earlier check: "Null" must be written afresh when nothing
        // is found, and a distance of -1 cannot pass for a measured one.
        ai.Obstacles = "Left";
        ai.ObstacleDistance = -1;

        ai.CheckObstacles();

        EXPECT_EQ(ai.Obstacles, c.expected);
        if (std::string(c.expected) != "Null") {
            EXPECT_EQ(ai.ObstacleDistance, ai.hit.distance);
            EXPECT_GT(ai.ObstacleDistance, 0);
            // Confirms that the reported hit is the box and not the road beneath it.
            EXPECT_EQ(ai.hit.gameObject, &wall);
        }
        scene().destroy(&wall);
        // Lets a frame pass after the removal, so the old box is not in the way of the next case's
        // rays.
        frames(1);
    }
}

// --- stuck watchdog ---------------------------------------------------------------------------

TEST_F(CarAITest, AStuckBotReversesThreeTimesThenAsksForARespawn) {
    // The times below add up on one clock that stops during the pause: a wait of 2 s, a reversal
    // of 1 s, then the next wait. Checks sit a little before or after each change, so altering one
    // duration shifts all the later ones.
    CarAI& ai = bot();
    CarController& car = carOf(ai);
    // Held before the release, so the bot never gains the speed that would end the wait.
    hold(ai);
    auto log = Log::capture();
    release(ai);

    runSeconds(1.9);
    EXPECT_EQ(count(log.lines(), "Car need to go Backward"), 0);
    // Already set while the wait is running, before any reversing has begun.
    EXPECT_TRUE(ai.b_endBackward);
    EXPECT_TRUE(car.b_btn_Acce);

    // A pause holds the wait.
    ai.Pause();
    // Pause() toggles: the first call stops the clock and the second resumes it. This second does
    // not count, so the next check falls at 1.95 s, still short of the 2 s wait.
    runSeconds(1);
    ai.Pause();
    runSeconds(0.05);
    EXPECT_EQ(count(log.lines(), "Car need to go Backward"), 0);

    // Brings the clock to 2.1 s, just past the end of the first wait.
    runSeconds(0.15);
    EXPECT_EQ(count(log.lines(), "Car need to go Backward"), 1);
    EXPECT_EQ(ai.HowManyTimeCarCantMove, 1);
    EXPECT_FALSE(ai.CarMoveForward);
    EXPECT_TRUE(ai.b_DisableRotation);
    EXPECT_TRUE(car.b_btn_Break);
    EXPECT_FALSE(car.b_btn_Acce);
    // Nothing on the right: reversing steers left.
    EXPECT_TRUE(car.b_btn_Left);
    EXPECT_FALSE(car.b_btn_Right);

    // Now at 3.1 s; the reversal that began at about 2 s has ended and the second wait has
    // started.
    runSeconds(1);
    EXPECT_TRUE(ai.CarMoveForward);
    EXPECT_FALSE(ai.b_DisableRotation);
    EXPECT_TRUE(car.b_btn_Acce);
    EXPECT_FALSE(car.b_btn_Break);

    // Two more cycles of 2 s waiting and 1 s reversing, then a fourth wait ends in a respawn.
    runSeconds(6.5);
    // At 9.6 s: reversals began at about 2, 5 and 8 s, and the fourth wait, open since about 9 s,
    // has not run out.
    EXPECT_EQ(count(log.lines(), "Car need to go Backward"), 3);
    EXPECT_EQ(ai.HowManyTimeCarCantMove, 3);
    EXPECT_EQ(count(log.lines(), "Car need to be respawn"), 0);
    runSeconds(2);
    EXPECT_EQ(count(log.lines(), "Car need to be respawn"), 1);
    EXPECT_EQ(count(log.lines(), "Car Respawn"), 1);
    // The respawn clears the counter, which is what allows three new reversals afterwards.
    EXPECT_EQ(ai.HowManyTimeCarCantMove, 0);
    EXPECT_TRUE(ai.CarMoveForward);
    // And the cycle starts over.
    runSeconds(2);
    EXPECT_EQ(count(log.lines(), "Car need to go Backward"), 4);
    // The log keeps its earlier lines and reaches 4, while the counter restarted from zero.
    EXPECT_EQ(ai.HowManyTimeCarCantMove, 1);
}

// The bot is not held here, so it pulls away during the 2 s wait, which then ends without a
// reversal.
TEST_F(CarAITest, ABotThatGetsGoingDuringTheWaitIsNotReversedAndItsCounterResets) {
    CarAI& ai = bot();
    // Starts above zero so that the reset can be seen.
    ai.HowManyTimeCarCantMove = 2;
    auto log = Log::capture();
    release(ai);
    runSeconds(0.05);
    EXPECT_TRUE(ai.b_endBackward); // it stood still when released

    runSeconds(2.2);
    EXPECT_GT(carOf(ai)._localVelovity(), 0.2f);
    EXPECT_EQ(ai.HowManyTimeCarCantMove, 0);
    EXPECT_EQ(count(log.lines(), "Car need to go Backward"), 0);
    EXPECT_TRUE(ai.CarMoveForward);
}

TEST_F(CarAITest, NoDrivingDuringTheCountdownOrARespawn) {
    CarAI& ai = bot();
    CarController& car = carOf(ai);
    car.b_btn_Acce = car.b_btn_Break = true;
    // Longer than the 2 s wait, so a watchdog running during the countdown would have shown
    // itself.
    runSeconds(3);
    EXPECT_FALSE(car.b_btn_Acce);
    EXPECT_FALSE(car.b_btn_Break);
    EXPECT_FALSE(ai.b_endBackward);

    release(ai);
    // With the countdown already over, the respawn flag alone must keep the pedals released.
    car.b_CarIsRespawning = true;
    car.b_btn_Acce = true;
    runSeconds(0.05);
    EXPECT_FALSE(car.b_btn_Acce);
}

// --- difficulty values ------------------------------------------------------------------------

struct DifficultyCase {
    const char* name;
    int stored; ///< under "DifficultyChoise"
    // Bots are numbered from 2, so the slot is the number minus 2, wrapped at the two slots:
    // player 4 gives 2, which becomes slot 0.
    int playerNumber;
    int row, slot; ///< expected entry of the table, or row -1: nothing loaded
};

TEST_F(CarAITest, BotsTakeTheirValuesFromTheDifficultyTable) {
    // Two difficulties with two bot slots each, every value telling its row and slot apart;
    // success rates of 0 make every draw leave its zero value.
    auto table = [] {
        std::vector<DifficultyManager::_difficulties> t(2);
        for (int row = 0; row < 2; ++row)
            for (int slot = 0; slot < 2; ++slot) {
                // Row 1, slot 0 gives 3, hence a global offset of 0.3, a target range from -0.3 to
                // -0.29 and a rotation offset of -15.
                const float tag = static_cast<float>(row * 2 + slot + 1); // 1 … 4
                auto& d = t[row];
                d.addGlobalSpeedOffset.push_back(0.1f * tag);
                d.waypointSuccesRate.push_back(0);
                d.waypointMinTarget.push_back(-0.1f * tag);
                d.waypointMaxTarget.push_back(-0.1f * tag + 0.01f);
                d.speedSuccesRate.push_back(0);
                d.speedOffset.push_back(-0.2f * tag);
                d.rotationSuccesRate.push_back(0);
                d.rotationOffset.push_back(-5 * tag);
            }
        return t;
    }();
    const DifficultyCase cases[] = {
        {"Medium, first bot", 1, 2, 1, 0},
        {"Medium, second bot", 1, 3, 1, 1},
        {"a slot past the table starts the table over", 1, 4, 1, 0},
        {"a stored difficulty above the table takes the last", 7, 3, 1, 1},
        {"a negative stored difficulty takes the first", -1, 2, 0, 0},
        {"player 1 neither loads nor rolls", 1, 1, -1, 0},
    };
    // A fixed seed makes the rolls the same on every run.
    Random::seed(7);
    for (const DifficultyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case, since steeringTarget() looks objects up by name and would
        // otherwise return the moved target of an earlier bot.
        engine.replaceScene(std::make_unique<Scene>("Race"));
        Prefs::openInMemory();
        // The stored choice and the manager must both be in place before bot() is called, because
        // the values are loaded while the bot starts up.
        Prefs::setInt(PrefKeys::DifficultyChoise, c.stored);
        scene().create("Game_Manager").add<DifficultyManager>()->difficulties = table;

        CarAI& ai = bot(c.playerNumber);
        CarController& car = carOf(ai);
        const Vec3 targetAt = steeringTarget(c.playerNumber).transform.localPosition;
        if (c.row < 0) {
            EXPECT_EQ(car.offsetSpeedDifficultyManager, 0);
            // With nothing loaded the component keeps its own value of 100, whereas the table
            // would have set 0.
            EXPECT_EQ(ai.successRate_BestTargetPos, 100);
            EXPECT_EQ(car.randomSpeedOffset, 0);
            EXPECT_EQ(ai.offsetRandomEulerAngle, 0);
            EXPECT_EQ(targetAt, Vec3(0));
            continue;
        }
        const float tag = static_cast<float>(c.row * 2 + c.slot + 1);
        EXPECT_FLOAT_EQ(car.offsetSpeedDifficultyManager, 0.1f * tag);
        EXPECT_EQ(ai.successRate_BestTargetPos, 0);
        EXPECT_FLOAT_EQ(ai.TargetPosMin, -0.1f * tag);
        EXPECT_FLOAT_EQ(ai.offsetSpeedMin, -0.2f * tag);
        EXPECT_FLOAT_EQ(ai.offsetRandomEulerAngleMin, -5 * tag);
        // The maxima are the component's own.
        EXPECT_EQ(ai.offsetSpeedMax, 0);
        EXPECT_EQ(ai.offsetRandomEulerAngleMax, 0);
        // The rolls land in their ranges (a zero would need the 1-in-101 draw).
        EXPECT_GE(targetAt.x, ai.TargetPosMin);
        EXPECT_LE(targetAt.x, ai.TargetPosMax);
        // Strictly below zero, which shows that a roll took place and did not leave the zero
        // value.
        EXPECT_LT(car.randomSpeedOffset, 0);
        EXPECT_GE(car.randomSpeedOffset, ai.offsetSpeedMin);
        EXPECT_LT(ai.offsetRandomEulerAngle, 0);
        EXPECT_GE(ai.offsetRandomEulerAngle, ai.offsetRandomEulerAngleMin);
    }
}

TEST_F(CarAITest, RandomValuesNeedPermission) {
    CarAI& ai = bot();
    ai.successRate_BestTargetPos = 0;
    ai.TargetPosMin = 0.1f;
    ai.TargetPosMax = 0.2f;
    ai.allowRandomValues = false;
    // Lies outside the range 0.1 to 0.2, so a roll would be noticed.
    steeringTarget(2).transform.localPosition = {-0.3f, 0, 0};
    ai.F_RandomCarValues();
    EXPECT_EQ(steeringTarget(2).transform.localPosition.x, -0.3f);
    ai.allowRandomValues = true;
    ai.F_RandomCarValues();
    EXPECT_GE(steeringTarget(2).transform.localPosition.x, 0.1f);
}

// --- side by side -----------------------------------------------------------------------------

TEST_F(CarAITest, ACarAlongsideOnTheRightMakesBothSeparateWhileTheBotEasesOff) {
    // The routine runs on a timer of about 4 s: at 1 s both targets move apart, by 2 s the thrust
    // is down by 80, and at the end everything is put back.
    CarAI& ai = bot();
    CarController& car = carOf(ai);
    hold(ai);
    release(ai);
    // The other car: a box alongside on the right with its own steering target.
    GameObject& other = boxNear(ai, {0.36f, 0, 0}, {0.3f, 0.2f, 0.6f}, 0, "Car");
    auto* shifter = other.add<CheckOtherCarCollision>();
    GameObject& otherTarget = steeringTarget(3);
    // Through this reference the other car's target can be shifted too; the bot's goes 0.15 to the
    // left and this one 0.15 to the right.
    shifter->CarTarget = &otherTarget;
    const float refForce = car.Force;

    runSeconds(0.05);
    EXPECT_TRUE(ai.IsTouchingCar_OnHisRight);
    EXPECT_EQ(ai.SecondCarOnRight.get(), &other);
    EXPECT_GT(ai.WaitBeforeTakingDecision, 0);

    // At 0.95 s the bot is still only watching, so neither target nor thrust may have changed.
    runSeconds(0.9);
    EXPECT_EQ(steeringTarget(2).transform.localPosition.x, 0);
    EXPECT_EQ(car.Force, refForce);
    runSeconds(0.2);
    EXPECT_EQ(steeringTarget(2).transform.localPosition.x, -0.15f);
    EXPECT_EQ(otherTarget.transform.localPosition.x, 0.15f);

    // The thrust falls by 80 within the first second and holds there.
    runSeconds(1.1);
    EXPECT_FLOAT_EQ(car.Force, refForce - 80);
    // Paused, the timer and the thrust stand still.
    const float w = ai.WaitBeforeTakingDecision;
    ai.Pause();
    runSeconds(2);
    EXPECT_EQ(ai.WaitBeforeTakingDecision, w);
    ai.Pause();
    // The 2 s pause left out, the clock stands at 3.95 s, just before the routine ends.
    runSeconds(1.7);
    EXPECT_FLOAT_EQ(car.Force, refForce - 80);

    // The other car drops back, or the side check would start the routine again.
    other.transform.localPosition += Vec3{0, 0, -3};
    runSeconds(0.2);
    EXPECT_EQ(car.Force, refForce);
    EXPECT_EQ(steeringTarget(2).transform.localPosition.x, 0);
    EXPECT_EQ(otherTarget.transform.localPosition.x, 0);
    EXPECT_EQ(ai.WaitBeforeTakingDecision, 0);
}

TEST_F(CarAITest, OnlyOneSideBySideRoutineRunsEvenWhilePaused) {
    CarAI& ai = bot();
    CarController& car = carOf(ai);
    hold(ai);
    release(ai);
    GameObject& other = boxNear(ai, {0.36f, 0, 0}, {0.3f, 0.2f, 0.6f}, 0, "Car");
    const float refForce = car.Force;
    // Paused before a single frame has passed, so the car alongside is first noticed during the
    // pause, when the timer cannot advance.
    ai.Pause();
    runSeconds(1);
    ai.Pause();
    // More than one routine would share the timer and end early.
    runSeconds(3.5);
    // At 3.5 s a single routine is still holding the thrust down.
    EXPECT_FLOAT_EQ(car.Force, refForce - 80);
    other.transform.localPosition += Vec3{0, 0, -3};
    runSeconds(1);
    EXPECT_EQ(car.Force, refForce);
}

TEST_F(CarAITest, StoppingTheRoutinesGivesBackWhatTheyHeld) {
    CarAI& ai = bot();
    CarController& car = carOf(ai);
    hold(ai);
    release(ai);
    boxNear(ai, {0.36f, 0, 0}, {0.3f, 0.2f, 0.6f}, 0, "Car");
    const float refForce = car.Force;
    // This moment lies in both windows: the thrust is fully lowered from 2 s on, and the first
    // reversal lasts from 2 to 3 s.
    runSeconds(2.5); // thrust lowered, and the watchdog is reversing
    ai.b_contactWithOtherCar = true;
    // Asserted so that the checks after the stop cannot pass on values that were never changed.
    ASSERT_LT(car.Force, refForce);
    ASSERT_FALSE(ai.CarMoveForward);

    ai.StopCo();
    // No frame passes between the call and these checks, so StopCo() itself must restore the
    // values.
    EXPECT_EQ(car.Force, refForce);
    EXPECT_EQ(ai.WaitBeforeTakingDecision, 0);
    EXPECT_FALSE(ai.b_contactWithOtherCar);
    EXPECT_TRUE(ai.CarMoveForward);
    EXPECT_FALSE(ai.b_endBackward);
    EXPECT_FALSE(ai.b_DisableRotation);
}

// --- contact ----------------------------------------------------------------------------------

struct ContactCase {
    const char* name;
    // A player's car has a CarAI as well, only disabled; the enabled flag is what tells the two
    // apart.
    bool otherIsBot;
    const char* otherTag;
    float speed;
    float recovery; ///< seconds, 0 = no recovery
};

// Both limits are exclusive: 1.5 gives no recovery, 1.6 gives 0.5 s, and 6, being above 5, gives 1
// s.
TEST_F(CarAITest, ContactRecoveryOnlyAfterAHitFromAPlayersCar) {
    const ContactCase cases[] = {
        {"player's car at 1.5", false, "Car", 1.5f, 0},
        {"player's car just above 1.5", false, "Car", 1.6f, 0.5f},
        {"player's car above 5", false, "Car", 6, 1},
        {"another bot", true, "Car", 6, 0},
        {"a wall", false, "Wall", 6, 0},
    };
    CarAI& ai = bot();
    CarController& car = carOf(ai);
    release(ai);
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& other = scene().create("Other");
        other.tag = c.otherTag;
        // The hit reports this child and not the car, so the bot has to look to its parent to find
        // the CarAI.
        GameObject& part = scene().create("Capsule_Front", &other.transform);
        part.tag = c.otherTag;
        other.add<CarAI>()->enabled = c.otherIsBot;
        frames(1);
        car.b_btn_Acce = car.b_btn_Break = true;

        Collision hitBy;
        hitBy.gameObject = &part;
        hitBy.relativeVelocity = Vec3{0, 0, -c.speed};
        ai.onCollisionBegin(hitBy);

        EXPECT_EQ(ai.b_contactWithOtherCar, c.recovery > 0);
        if (c.recovery > 0) {
            EXPECT_FALSE(car.b_btn_Acce);
            EXPECT_FALSE(car.b_btn_Break);
            EXPECT_EQ(ai.impact, c.recovery);
            // Checks 0.05 s before the recovery ends and again 0.05 s after.
            runSeconds(c.recovery - 0.05);
            EXPECT_TRUE(ai.b_contactWithOtherCar);
            EXPECT_FALSE(car.b_btn_Acce); // pedals stay released
            runSeconds(0.1);
            EXPECT_FALSE(ai.b_contactWithOtherCar);
            // The pedal is pressed by the regular driving update, so it needs a frame after the
            // flag has cleared.
            frames(1);
            EXPECT_TRUE(car.b_btn_Acce);
        }
        scene().destroy(&other);
        frames(1);
    }
}

TEST_F(CarAITest, AnImpactIdlesTheBot) {
    CarAI& ai = bot();
    CarController& car = carOf(ai);
    release(ai);
    ai.b_Impact = true;
    car.b_btn_Acce = false;
    // Longer than the 2 s wait: the standing bot must neither drive nor start the watchdog.
    runSeconds(3);
    EXPECT_FALSE(car.b_btn_Acce);
    EXPECT_FALSE(ai.b_endBackward);
}

} // namespace
