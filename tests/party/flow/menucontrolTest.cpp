/*
 * Plays the lobby from a button press, or from its switch, to the level that replaces it, and
 * checks the timing on the way. The fixture wires a menucontrol to plain panels, a counter text
 * and a tick sound; a test then sets populatetop, starts the lobby and hands over to runToLevel.
 * That helper samples the lobby after each frame and returns the counter texts, the ticks and the
 * times of the loading panel and the level. A last test covers the privacy button and the two ways
 * to erase the stored preferences.
 */
#include "party/flow/menucontrol.hpp"
#include <functional>
#include <vector>
#include "data/PrefKeys.hpp"
#include "party/flow/PartyFlowFixture.hpp"
#include "party/flow/PrivacyPolicy.hpp"
#include "party/flow/RandomSceneManager.hpp"
#include "party/props/SimpleRotation.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/system/SystemServices.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
/// A lobby whose panels are plain objects, its counter steps 0.1 s apart and its tick a
/// click short enough to be heard once per step.
class menucontrolTest : public PartyFlowFixture {
protected:
    menucontrolTest() {
        GameObject& g = object("MenuControl");
        lobby.randomscenescript = g.add<RandomSceneManager>();
        tick = g.add<AudioSource>();
        // The clip has to end well inside a 0.1 s step: runToLevel counts a tick when isPlaying
        // turns from false to true, so a clip that ran into the next step would merge two ticks
        // into one.
        tick->clip = std::make_shared<AudioClip>("tick", 1000, std::vector<float>(25, 0.5f));
        tick->playOnAwake = false;
        lobby.populatesound = tick;
        lobby.populatetext = object("Counter").add<Text>();
        for (auto* panel : {&lobby.panelbut1, &lobby.panelbut2, &lobby.loadingpanel, &lobby.backbut,
                            &lobby.txtplayer, &lobby.imageplayer, &lobby.populatepanel, &lobby.canvasparticle})
            *panel = &object("Panel");
        lobby.loadingpanel->setActive(false);
        // Equal bounds take the spread out of the wait, so the time of a run follows from its
        // number of steps.
        lobby.waitmin = lobby.waitmax = 0.1f;
        lobby.simplerotscript1 = object("Swing1").add<SimpleRotation>();
        lobby.simplerotscript2 = object("Swing2").add<SimpleRotation>();
    }
    // The launcher is static and outlives the test, while the privacy test's lambda refers to a
    // local vector; it is cleared here so that later tests cannot call into it.
    ~menucontrolTest() override { SystemServices::setLauncher(nullptr); }

    /// Frames until the lobby is gone: the counter's texts as they change, and the ticks.
    struct Run {
        std::vector<std::string> counts;
        int ticks = 0;
        double lastTickAt = 0, loadingAt = -1, levelAt = -1; ///< seconds from the start
    };
    // Gives up after 1200 frames, and levelAt is filled in then too, so a lobby that never loads a
    // level shows up as a late time and not as a hang.
    Run runToLevel() {
        Run r;
        bool playing = false;
        const double start = Time::now();
        for (int frame = 0; frame < 60 * 20 && scene().name() == "Start"; ++frame) {
            frames(1);
            // The scene can change within the frame just run, and the lobby goes with it, so its
            // text, sound and panels must not be read after that.
            if (scene().name() != "Start") break;
            const std::string& t = lobby.populatetext->text;
            // A text is stored when it differs from the last one, so a count that stays up for
            // several frames appears once.
            if (!t.empty() && (r.counts.empty() || r.counts.back() != t)) r.counts.push_back(t);
            if (tick->isPlaying() && !playing) {
                ++r.ticks;
                r.lastTickAt = Time::now() - start;
            }
            playing = tick->isPlaying();
            if (r.loadingAt < 0 && lobby.loadingpanel->activeSelf()) r.loadingAt = Time::now() - start;
        }
        r.levelAt = Time::now() - start;
        return r;
    }
    menucontrol& lobby = *scene().create("Lobby").add<menucontrol>();
    AudioSource* tick = nullptr;
};
} // namespace

TEST_F(menucontrolTest, TheCounterClimbsOneTickAStepThenTheLoadingPanelAndACarLevel) {
    lobby.populatetop = 12;
    lobby.playfunc1();
    EXPECT_FALSE(lobby.panelbut1->activeSelf());
    EXPECT_FALSE(lobby.backbut->activeSelf());
    EXPECT_TRUE(lobby.populatepanel->activeSelf());
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), 1);
    EXPECT_TRUE(lobby.simplerotscript1->populatebool);
    EXPECT_FALSE(lobby.simplerotscript2->populatebool) << "player 2's swing waits for a second player";
    const Run r = runToLevel();
    ASSERT_EQ(r.counts.size(), 12u);
    // The counter starts at 0 and shows populatetop - 1 as its end, so 12 steps give the twelve
    // texts 0/11 to 11/11.
    EXPECT_EQ(r.counts.front(), "0/11");
    EXPECT_EQ(r.counts[3], "3/11");
    EXPECT_EQ(r.counts.back(), "11/11");
    EXPECT_EQ(r.ticks, 12);
    // A wait ends on a frame and can overrun by up to 1/60 s; twelve of them add at most 0.2 s,
    // which the tolerance of 0.25 covers.
    EXPECT_NEAR(r.lastTickAt, 1.2, 0.25) << "12 waits of 0.1 s, each to the frame";
    EXPECT_NEAR(r.loadingAt - r.lastTickAt, 1, 0.05);
    EXPECT_NEAR(r.levelAt - r.loadingAt, 1, 0.05);
    EXPECT_TRUE(scene().name() == "HexagonFloor" || scene().name() == "BallZone" || scene().name() == "LuckyDoors")
        << scene().name();
}

TEST_F(menucontrolTest, WithoutStepsTheLoadingPanelComesAfterASecondAndTheLevelASecondLater) {
    lobby.populatetop = 0;
    lobby.playfunc2();
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), 2);
    EXPECT_FALSE(lobby.panelbut2->activeSelf());
    EXPECT_FALSE(lobby.txtplayer->activeSelf());
    EXPECT_TRUE(lobby.simplerotscript1->populatebool && lobby.simplerotscript2->populatebool);
    const Run r = runToLevel();
    EXPECT_TRUE(r.counts.empty());
    EXPECT_EQ(r.ticks, 0);
    EXPECT_NEAR(r.loadingAt, 1, 0.05);
    EXPECT_NEAR(r.levelAt, 2, 0.05);
}

TEST_F(menucontrolTest, ASceneSwitchedCounterRunsOnceThoughItIsAskedForEveryFrame) {
    lobby.populatetop = 3;
    // Sets the switch directly and calls no play function, so the request stays on from frame to
    // frame; a counter that restarted would repeat texts and ticks.
    lobby.populatebool = true;
    auto log = Log::capture();
    const Run r = runToLevel();
    EXPECT_EQ(r.counts, (std::vector<std::string>{"0/2", "1/2", "2/2"}));
    EXPECT_EQ(r.ticks, 3);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"çalıştırandom"}) << "one level load";
}

TEST_F(menucontrolTest, PrivacyPolicyOpensTheSetAddressAndEraseEmptiesTheStore) {
    std::vector<std::vector<std::string>> launched;
    SystemServices::setLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    lobby.privacy_button();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].back(), PrivacyPolicy::address());

    const std::function<void()> erasers[] = {[this] { lobby.deletedata(); }, [this] { lobby.resetfunc(); }};
    for (const std::function<void()>& erase : erasers) {
        // Both keys are written again for the second eraser, since the first one has already
        // removed them.
        Prefs::setInt(PrefKeys::HowManyGold, 12);
        Prefs::setString(PrefKeys::Which_GameMode, "Arcade");
        erase();
        EXPECT_FALSE(Prefs::hasKey(PrefKeys::HowManyGold));
        EXPECT_FALSE(Prefs::hasKey(PrefKeys::Which_GameMode));
    }
}
