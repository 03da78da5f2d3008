/*
 * Checks the hint that tells a stuck player which key brings the car back to the track. The first
 * test covers the wording alone, built from the stored bindings and the connected pads. The others
 * drive a real car with held keys against or away from a wall and watch when the hint appears and
 * goes. Bindings have to be stored before place builds the hint, and a car must settle before keys
 * are pressed.
 */
#include <string>
#include <vector>
#include "input/BindingKey.hpp"
#include "input/InputDefaults.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/CueFixture.hpp"
#include "race/RespawnHint.hpp"

namespace {
std::string respawnKey(int player, std::string_view device) {
    return BindingKey::make(player, device, BindingKey::RespawnAction);
}

/// A flat road with a wall across it 3 ahead of the car's start, the default bindings, and
/// the hint watching player 1's car.
class RespawnHintTest : public CueFixture {
protected:
    RespawnHintTest() {
        // The wall stands across the driving direction, so holding the throttle from the start
        // position ends with the car pushing against it.
        road();
        box("Wall", {0, 0.2f, 3}, {6, 0.4f, 0.3f}, "Wall");
        InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
    }

    /// The car at `at`, heading for the wall, settled on its wheels.
    void place(const Vec3& at = {0, 0, 0}) {
        car = &spawn(firstSpec(), at);
        GameObject& holder = scene().create("Cues");
        panel = &scene().create("RespawnHint", &holder.transform);
        text = scene().create("Txt", &panel->transform).add<Text>();
        hint = holder.add<RespawnHint>();
        hint->car = car;
        hint->panel = panel;
        hint->text = text;
        // Runs with no key held, so the car comes to rest on its wheels before a test begins to
        // measure.
        runSeconds(1);
    }
    /// Seconds, from now, until the hint shows (-1: not within `limit`).
    double untilShown(double limit) {
        return secondsUntil([&] { return hint->showing(); }, limit);
    }

    CarController* car = nullptr;
    GameObject* panel = nullptr;
    Text* text = nullptr;
    RespawnHint* hint = nullptr;
};
} // namespace

TEST_F(RespawnHintTest, NamesEachPlayersStoredRespawnKeys) {
    const struct {
        const char* name;
        std::vector<int> players;
        std::vector<std::pair<std::string, std::string>> stored;
        bool pad;
        const char* line;
    } cases[] = {
        {"defaults", {1}, {}, false, "Stuck? Press H to return to the track"},
        {"a pad connected", {1}, {}, true, "Stuck? Press H or pad Y to return to the track"},
        {"remapped", {1}, {{respawnKey(1, BindingKey::kDesktop), "LeftArrow"}}, false,
         "Stuck? Press Left arrow to return to the track"},
        {"pad only", {1}, {{respawnKey(1, BindingKey::kDesktop), ""}}, true, "Stuck? Press pad Y to return to the track"},
        {"two players", {1, 2}, {}, false, "Stuck? Press H (player 1), C (player 2) to return to the track"},
        {"one of two unbound", {1, 2}, {{respawnKey(2, BindingKey::kDesktop), ""}}, false,
         "Stuck? Press H (player 1) to return to the track"},
        {"nothing bound", {1}, {{respawnKey(1, BindingKey::kDesktop), ""}}, false, ""},
    };
    // The defaults are written again for each case, since stored keys would otherwise carry over:
    // "two players" needs H back after "pad only" has emptied that key. An empty binding means the
    // key is left out of the line, and with nothing left the line is empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
        for (const auto& [key, value] : c.stored) Prefs::setString(key, value);
        input.setJoystickNames(c.pad ? std::vector<std::string>{"Pad"} : std::vector<std::string>{});
        frames(1);
        EXPECT_EQ(RespawnHint::line(c.players), c.line);
    }
}

TEST_F(RespawnHintTest, ShowsOnceWhenTheCarIsHeldAgainstAWall) {
    Prefs::setString(respawnKey(1, BindingKey::kDesktop), "R"); // remapped before the race
    place();
    input.press(KeyCode::UpArrow);
    const double shown = untilShown(8);
    ASSERT_GE(shown, 0) << "pushing the wall";
    // The hint may not come sooner than stuckAfter, because the car first has to reach the wall
    // and only then counts as held.
    EXPECT_GT(shown, hint->stuckAfter) << "the drive to the wall, then two seconds against it";
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "Stuck? Press R to return to the track");

    runSeconds(hint->showFor + 0.1);
    EXPECT_FALSE(panel->activeSelf());
    // The throttle is still held and the car still faces the wall, so only the once-a-race rule
    // keeps the hint away.
    EXPECT_EQ(untilShown(6), -1) << "once a race";
}

TEST_F(RespawnHintTest, GoesWhenThePlayerRespawns) {
    place();
    input.press(KeyCode::UpArrow);
    ASSERT_GE(untilShown(8), 0);
    // Sets the flag by hand in place of a real respawn; the hint has to go within one frame, well
    // before showFor is over.
    car->b_CarIsRespawning = true;
    frames(1);
    EXPECT_FALSE(panel->activeSelf());
}

// Each case lacks one part of being stuck: the race has not started, no key is held, or the car is
// moving. The six seconds waited are well beyond the time a held car needs.
TEST_F(RespawnHintTest, NotForACarWaitingOrDrivingFreely) {
    const struct {
        const char* name;
        Vec3 at;
        bool countdown;
        std::vector<KeyCode> keys;
    } cases[] = {
        {"on the grid, throttle held through the countdown", {0, 0, 0}, true, {KeyCode::UpArrow}},
        {"standing still, nothing held", {0, 0, 0}, false, {}},
        {"driving away from the wall", {0, 0, -30}, false, {KeyCode::DownArrow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.at);
        // Set only after place has settled the car, and before any key goes down, so the throttle
        // is never seen without the countdown.
        car->b_CountdownActivate = c.countdown;
        for (KeyCode k : c.keys) input.press(k);
        EXPECT_EQ(untilShown(6), -1);
        EXPECT_FALSE(panel->activeSelf());
        // A key still down would drive the next case's car while it settles.
        for (KeyCode k : c.keys) input.release(k);
        scene().destroy(&car->gameObject());
        // The hint sits on the holder object, so this also removes the panel and text below it;
        // the next case builds its own set.
        scene().destroy(&hint->gameObject());
        frames(1);
    }
}
