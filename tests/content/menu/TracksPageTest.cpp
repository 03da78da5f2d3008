/*
 * Plays through the track page of the real menu scene with key presses, against an ad network
 * whose latency, failures and show time the tests set. An open track leads through the loading
 * page into its race scene. A locked one leads to the unlock page, where a finished video stores
 * the unlock and a failed or late one stores nothing. Preferences live in memory and carry the
 * choices from page to page, so the tests read results from both the screen and the store.
 */
#include <gmock/gmock.h>
#include "ads/ReklamScript.hpp"
#include "content/GameScenes.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/ads/AdsNetwork.hpp"
#include "platform/ads/AdsRewardedVideo.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace {
/// Notes the loading page's text and bar late in every frame, after the loading routine's
/// step and before the end of the frame, where the race may replace the menu.
struct LoadingWatch : Component {
    // Both vectors belong to the test and must be set before the next frame, as the late step
    // writes through them unchecked.
    std::vector<std::string>* texts = nullptr;
    std::vector<float>* shares = nullptr;
    void onLateFrame() override {
        GameObject* text = gameObject().scene().find("LoadingText");
        // The text cannot be found until the loading page is up, so frames before that leave no
        // sample and the first entry is the page's first state.
        if (!text) return;
        texts->push_back(text->get<Text>()->text);
        shares->push_back(gameObject().scene().find("LoadingBar")->get<Image>()->fillAmount);
    }
};

/// The menu scene of the game on its track page, driven by keys as a player would.
class TracksPageTest : public EngineFixture {
protected:
    TracksPageTest() {
        Prefs::openInMemory();
        registerGameScenes(engine.scenes());
        // One second per ad load and three per video; the waits of 1.1 and 3.1 seconds below are
        // these plus a small margin.
        ads.setLatency(1);
        ads.setShowSeconds(3);
    }
    void openTrackPage() {
        engine.scenes().loadNow(engine.scenes().indexOf(GameScenes::MainMenu));
        frames(1);
        menu()->GoToOtherPageWithHisNumber(3);
        frames(2); // the page focuses Play
    }
    /// The ad manager, as the first scene leaves it behind.
    void adManager() {
        // Added to the menu scene after it has loaded; the run then gives the manager's first
        // video time to arrive, so it is ready when a test asks for it.
        scene().create("ReklamScript").add<ReklamScript>();
        runSeconds(1.1);
    }
    void press(KeyCode key) {
        input.tap(key);
        frames(2);
    }
    Menu_Manager* menu() { return scene().find("Canvas_MainMenu")->get<Menu_Manager>(); }
    std::string text(const char* label) { return scene().find(label)->get<Text>()->text; }
    // A hidden object is not found, so this answers whether it is on screen, not whether it
    // exists.
    bool shown(const char* object) { return scene().find(object) != nullptr; }

    AdsNetwork& ads = AdsNetwork::get();
};
} // namespace

TEST_F(TracksPageTest, PlayShowsTheLoadingPercentWhileTheTrackLoadsThenRacesIt) {
    openTrackPage();
    EXPECT_EQ(text("TextTableName"), "Pinewood Park") << "a fresh store offers the first track, which is open";
    std::vector<std::string> seen;
    std::vector<float> bar;
    LoadingWatch& watch = *scene().create("Watch").add<LoadingWatch>();
    watch.texts = &seen;
    watch.shares = &bar;
    input.tap(KeyCode::Return);
    // A single frame, so the check sees the loading page before the race can replace the menu.
    frames(1);
    ASSERT_EQ(menu()->CurrentPage, 10);
    ASSERT_TRUE(engine.runUntil([&] { return scene().name() != GameScenes::MainMenu; }, 30));
    EXPECT_EQ(scene().name(), "Pinewood");
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), "Loading 0%");
    EXPECT_THAT(seen, testing::Contains("Loading 50%"));
    EXPECT_EQ(seen.back(), "Loading 100%") << "shown in the frame the loaded track is let in";
    // The bar may stand still between frames but must not go back.
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_EQ(bar.front(), 0.0f);
    EXPECT_EQ(bar.back(), 1.0f);
    EXPECT_EQ(Prefs::getString(PrefKeys::Which_GameMode), "Arcade");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), 1);
}

TEST_F(TracksPageTest, ARewardedVideoOpensALockedTrackAndThePageReturnsToIt) {
    openTrackPage();
    adManager();
    press(KeyCode::RightArrow);
    press(KeyCode::RightArrow);
    EXPECT_EQ(text("TextTableName"), "Switchback Hills");
    EXPECT_TRUE(shown("ButtonLock"));
    // Two steps right from the first track, index 0, store index 2.
    EXPECT_EQ(Prefs::getInt(PrefKeys::LastTableLoaded), 2);

    // Return on a locked track opens the unlock page, 9, instead of the loading page, 10.
    press(KeyCode::Return);
    ASSERT_EQ(menu()->CurrentPage, 9);
    EXPECT_EQ(text("TrackName"), "Switchback Hills");
    press(KeyCode::Return); // Watch video
    EXPECT_EQ(ads.showing(), &ads.rewardedVideo());
    runSeconds(3.1);
    EXPECT_EQ(menu()->CurrentPage, 3);
    EXPECT_EQ(Prefs::getString("Switchback_Lock"), "Unlocked");
    EXPECT_FALSE(shown("ButtonLock"));
    EXPECT_EQ(text("TextTableName"), "Switchback Hills");

    // The same key on the same track now starts the race, because the lock is gone.
    press(KeyCode::Return);
    ASSERT_TRUE(engine.runUntil([&] { return scene().name() != GameScenes::MainMenu; }, 30));
    EXPECT_EQ(scene().name(), "Switchback");
}

TEST_F(TracksPageTest, AVideoThatDoesNotComeUnlocksNothingAndSaysSo) {
    struct Case {
        const char* what;
        double failRate, latency, waited;
    };
    // A failing load answers after its 1 second of latency, so 1.2 is enough. A load of 40 seconds
    // is given up long before it ends: the message must be there after 10.2.
    for (const Case& c : {Case{"its load fails", 1, 1, 1.2}, Case{"it takes too long", 0, 40, 10.2}}) {
        SCOPED_TRACE(c.what);
        ads.setFailRate(c.failRate);
        ads.setLatency(c.latency);
        openTrackPage();
        // Made after the fail rate and latency are set, so its first load already runs under them.
        scene().create("ReklamScript").add<ReklamScript>();
        press(KeyCode::LeftArrow); // Harbour, the last track
        press(KeyCode::Return);
        ASSERT_EQ(menu()->CurrentPage, 9);
        press(KeyCode::Return);
        EXPECT_EQ(text("TextUnlockMessage"), "Loading the video...");
        runSeconds(c.waited);
        EXPECT_THAT(text("TextUnlockMessage"), testing::HasSubstr("could not be loaded. Nothing was unlocked"));
        EXPECT_EQ(menu()->CurrentPage, 9);
        EXPECT_FALSE(Prefs::hasKey("Harbour_Lock"));

        press(KeyCode::DownArrow);
        press(KeyCode::Return); // Back
        EXPECT_EQ(menu()->CurrentPage, 3);
        EXPECT_TRUE(shown("ButtonLock"));
        scene().clear(); // the manager survives scene loads; the next case makes its own
    }
}
