/*
 * Checks the ad manager against a simulated ad network whose delay, failure rate and show length
 * each test can set. A test creates a manager, moves time on with runSeconds and then compares
 * what is loaded, showing or reported through the callbacks. Times in the tests add up from zero,
 * and most checks sit about 0.1 s before or after a deadline to pin down on which side an event
 * falls.
 */
#include <gmock/gmock.h>
#include <algorithm>
#include <functional>
#include "ads/ReklamScript.hpp"
#include "platform/ads/AdsInterstitial.hpp"
#include "platform/ads/AdsNetwork.hpp"
#include "platform/ads/AdsRewardedVideo.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "support/EngineFixture.hpp"

namespace {
// Gives each test the same start: loads take one second, shows last three, and no load fails. The
// two callbacks turn their results into text, so a test can compare whole lists and notice a
// second or unexpected call.
class ReklamScriptTest : public EngineFixture {
protected:
    ReklamScriptTest() {
        ads.setLatency(1.0);
        ads.setShowSeconds(3.0);
        ads.setFailRate(0);
    }
    /// A manager as the first scene makes it, after `setup` has set its fields.
    ReklamScript& manager(const std::function<void(ReklamScript&)>& setup = {}) {
        // The fields are set while the batch is open, because the manager chooses its ad units
        // from them when it starts.
        Scene::Batch batch(scene());
        ReklamScript& m = *scene().create("ReklamScript").add<ReklamScript>();
        if (setup) setup(m);
        return m;
    }
    // Counts lines equal to the whole text, not lines that merely contain it.
    int count(const Log::Capture& log, const std::string& line) {
        const auto lines = log.lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Members are initialised before the constructor's body runs, so the body can already use this
    // reference although it is declared further down.
    AdsNetwork& ads = AdsNetwork::get();
    std::vector<std::string> rewards, misses;
    RewardedVideoOdul onReward = [this](const AdsReward& r) { rewards.push_back(r.type + " " + std::to_string(int(r.amount))); };
    RewardedVideoMissed onMiss = [this](RewardedVideoMiss why) {
        misses.push_back(why == RewardedVideoMiss::Closed ? "closed" : "not loaded");
    };
};
} // namespace

// Loading and showing are separate steps for a banner: after 1.1 s every kind is loaded, yet no
// banner is visible until it is asked for.
TEST_F(ReklamScriptTest, LoadsEveryKindAtStartAndShowsTheBannerOnlyWhenAsked) {
    ReklamScript& m = manager();
    EXPECT_EQ(ReklamScript::instance.get(), &m);
    EXPECT_TRUE(m.gameObject().persistent);
    runSeconds(1.1);
    ASSERT_TRUE(m.bannerReklam && m.interstitialReklam && m.rewardedVideoReklam);
    EXPECT_TRUE(m.bannerReklam->isLoaded());
    EXPECT_TRUE(ReklamScript::InterstitialHazirMi());
    EXPECT_TRUE(m.rewardedVideoReklam->isLoaded());
    EXPECT_EQ(m.bannerReklam->unitId(), "toyracer-banner");
    EXPECT_TRUE(ads.visibleBanners().empty()) << "a loaded banner waits to be shown";
    ReklamScript::BannerGoster();
    EXPECT_EQ(ads.visibleBanners().size(), 1u);
    ReklamScript::BannerGizle();
    EXPECT_TRUE(ads.visibleBanners().empty());
}

// Asking for a banner when there is none starts a load at once, without waiting for the retry, and
// the request is remembered until that load finishes a second later.
TEST_F(ReklamScriptTest, BannerAskedForBeforeAnyLoadShowsOnceLoaded) {
    ads.setFailRate(1); // own units fail: no banner after start
    ReklamScript& m = manager();
    runSeconds(1.1);
    ASSERT_FALSE(m.bannerReklam);
    ads.setFailRate(0);
    ReklamScript::BannerGoster();
    ASSERT_TRUE(m.bannerReklam);
    EXPECT_TRUE(ads.visibleBanners().empty());
    runSeconds(1.1);
    EXPECT_EQ(ads.visibleBanners().size(), 1u);
}

// The loads fail at 1 s, which puts the retries at 31 s. The checks at 30.8 s and 31.2 s enclose
// that moment.
TEST_F(ReklamScriptTest, FailedLoadsAreLoggedAndTriedAgainThirtySecondsLater) {
    ads.setFailRate(1);
    auto log = Log::capture();
    ReklamScript& m = manager();
    runSeconds(1.1);
    // One failure for each of banner, interstitial and rewarded video.
    EXPECT_EQ(count(log, "Ads: load failed: No fill"), 3);
    EXPECT_FALSE(m.bannerReklam);
    EXPECT_FALSE(m.interstitialReklam);
    EXPECT_FALSE(m.rewardedVideoReklam);
    EXPECT_NEAR(m.interstitialOtomatikYeniIstekZamani, 1 + ReklamScript::kRetryDelay, 0.05);

    ads.setFailRate(0);
    runSeconds(29.7); // t = 30.8: the retries are not due yet
    EXPECT_FALSE(m.bannerReklam);
    EXPECT_FALSE(m.interstitialReklam);
    // The rewarded video is a single unit owned by the network, so its attempts show in its load
    // count; the other two kinds show theirs by the manager's reference being set again.
    EXPECT_EQ(ads.rewardedVideo().loadCount(), 1);
    runSeconds(0.4); // due: each kind loads again, once
    ASSERT_TRUE(m.bannerReklam && m.interstitialReklam);
    EXPECT_EQ(ads.rewardedVideo().loadCount(), 2);
    // Starting the retry clears its due time, otherwise it would fire again on following frames.
    EXPECT_EQ(m.bannerOtomatikYeniIstekZamani, ReklamScript::kNever);
    runSeconds(1.1);
    EXPECT_TRUE(m.bannerReklam->isLoaded());
    EXPECT_TRUE(ReklamScript::InterstitialHazirMi());
    EXPECT_TRUE(ads.rewardedVideo().isLoaded());
    // Still the three failures from the start: the retries added none.
    EXPECT_EQ(count(log, "Ads: load failed: No fill"), 3);
}

// The first request at 0.1 s would wait until 2.6 s; the second at 0.3 s replaces it and waits
// until 2.8 s. The ad arrives at 3.0 s, too late for either, and has to stay hidden until a new
// request.
TEST_F(ReklamScriptTest, AnInterstitialIsWaitedForAtMostTwoAndAHalfSeconds) {
    ads.setLatency(3);
    ReklamScript& m = manager();
    runSeconds(0.1);
    ReklamScript::InsterstitialGoster();
    runSeconds(0.2);
    ReklamScript::InsterstitialGoster(); // asked twice: the first wait is dropped
    runSeconds(2.6);                     // t = 2.9
    EXPECT_EQ(ads.showing(), nullptr);
    runSeconds(0.2); // loaded at 3.0, but the second wait ran out at 2.8
    EXPECT_EQ(ads.showing(), nullptr);
    EXPECT_TRUE(ReklamScript::InterstitialHazirMi()) << "it stays loaded for the next request";
    ReklamScript::InsterstitialGoster();
    EXPECT_EQ(ads.showing(), m.interstitialReklam.get());

    // Closed, the next one loads.
    ads.closeShowing();
    runSeconds(0.1);
    ASSERT_TRUE(m.interstitialReklam);
    // With a delay of 3 s the replacement cannot be ready 0.1 s after the close, so Loading proves
    // that it was started.
    EXPECT_EQ(m.interstitialReklam->state(), AdsUnit::State::Loading);
}

// The requests at 0.1 s and 0.2 s would wait until 2.6 s and 2.7 s. The ad shows when it loads at
// 1 s and is closed at 1.1 s.
TEST_F(ReklamScriptTest, AskedTwiceTheInterstitialShowsOnceAndTheDroppedWaitShowsNoOther) {
    ReklamScript& m = manager(); // loads at 1 s
    runSeconds(0.1);
    ReklamScript::InsterstitialGoster();
    runSeconds(0.1);
    ReklamScript::InsterstitialGoster();
    runSeconds(0.9);
    AdsUnit* first = ads.showing();
    ASSERT_EQ(first, m.interstitialReklam.get());
    ads.closeShowing(); // the next one loads, and is ready at 2.1 s, while the first wait would still run
    // Now at 2.4 s: the next ad has been ready since 2.1 s and the first wait would last until 2.6
    // s, so a wait left running would have shown it by now.
    runSeconds(1.3);
    EXPECT_EQ(ads.showing(), nullptr) << "nobody asked for a second interstitial";
    EXPECT_TRUE(ReklamScript::InterstitialHazirMi());
}

// A load that takes 15 s outlasts the 10 s limit. Asking at 5 s leaves it alone; asking at 11 s
// replaces the unit.
TEST_F(ReklamScriptTest, AnInterstitialLoadPendingPastItsTimeoutIsStartedAgain) {
    ads.setLatency(15);
    ReklamScript& m = manager();
    runSeconds(5);
    ReklamScript::InsterstitialGoster();
    EXPECT_EQ(m.interstitialReklam->loadCount(), 1) << "still within its 10 s";
    runSeconds(6);
    ReklamScript::InsterstitialGoster();
    EXPECT_EQ(m.interstitialReklam->loadCount(), 1) << "a fresh ad";
    // A new unit counts its loads from 1 again, so the later deadline, 11 s plus the timeout, is
    // what tells the new load from the old one.
    EXPECT_NEAR(m.interstitialIstekTimeoutZamani, 11 + ReklamScript::kInterstitialTimeout, 0.05);
}

// The video runs for 3 s, so 3.1 s takes it past its end and the reward is paid. The last check
// makes sure that loading the following video does not pay a second time.
TEST_F(ReklamScriptTest, ARewardedVideoWatchedToTheEndPaysOnceAndTheNextOneLoads) {
    manager();
    runSeconds(1.1);
    ReklamScript::RewardedReklamGoster(onReward, onMiss);
    EXPECT_EQ(ads.showing(), &ads.rewardedVideo());
    runSeconds(3.1);
    EXPECT_EQ(rewards, (std::vector<std::string>{"coins 10"}));
    EXPECT_TRUE(misses.empty());
    EXPECT_EQ(ads.rewardedVideo().state(), AdsUnit::State::Loading);
    runSeconds(1.1);
    EXPECT_TRUE(ads.rewardedVideo().isLoaded());
    EXPECT_EQ(rewards.size(), 1u);
}

// Closed after 1 s of its 3 s, the video reports a miss of the closed kind, which callers can tell
// from one that never loaded.
TEST_F(ReklamScriptTest, ARewardedVideoClosedEarlyPaysNothing) {
    manager();
    runSeconds(1.1);
    ReklamScript::RewardedReklamGoster(onReward, onMiss);
    runSeconds(1);
    ads.closeShowing();
    runSeconds(0.1);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(misses, (std::vector<std::string>{"closed"}));
}

TEST_F(ReklamScriptTest, ARewardedVideoIsWaitedForTenSecondsOfRealTime) {
    ads.setLatency(12);
    ReklamScript& m = manager();
    runSeconds(1);
    ReklamScript::RewardedReklamGoster(onReward, onMiss);
    EXPECT_EQ(ads.rewardedVideo().loadCount(), 1) << "its load is under way and within its 30 s";
    runSeconds(9.9);
    EXPECT_TRUE(misses.empty());
    runSeconds(0.2);
    EXPECT_EQ(misses, (std::vector<std::string>{"not loaded"}));
    runSeconds(1);
    EXPECT_TRUE(m.rewardedVideoReklam->isLoaded());
    EXPECT_EQ(ads.showing(), nullptr) << "a video that comes after the wait is not shown";
    EXPECT_TRUE(rewards.empty());
}

// The player's request at 2 s starts a second load, which fails at 3 s. The miss has to come
// between 2.9 s and 3.1 s, long before the full ten seconds of waiting would be over.
TEST_F(ReklamScriptTest, ARewardedVideoThatFailsToLoadEndsTheWaitAtOnce) {
    ads.setFailRate(1);
    ReklamScript& m = manager();
    runSeconds(2); // the first load failed at 1 s; its retry is 30 s away
    ASSERT_FALSE(m.rewardedVideoReklam);
    ReklamScript::RewardedReklamGoster(onReward, onMiss);
    EXPECT_EQ(ads.rewardedVideo().loadCount(), 2) << "the player asks: loaded again now";
    runSeconds(0.9);
    EXPECT_TRUE(misses.empty());
    runSeconds(0.2);
    EXPECT_EQ(misses, (std::vector<std::string>{"not loaded"}));
    EXPECT_TRUE(rewards.empty());
}

// The own unit is used outside test mode, or in test mode when a device is given as well; any
// other test mode setup falls back to the test unit. Without test mode and without an own unit
// there is no banner at all. Spaces around both texts are dropped.
TEST_F(ReklamScriptTest, UnitsFollowTheTestModeRule) {
    struct Case {
        const char* what;
        bool testMode;
        std::string device, own;
        std::string unit; ///< empty: the kind is never loaded
    };
    const Case cases[] = {
        {"own unit", false, "", "  game-banner ", "game-banner"},
        {"no own unit", false, "", "", ""},
        {"test mode without a device", true, "", "game-banner", "test-banner"},
        {"test mode without an own unit", true, "device-7", "", "test-banner"},
        {"test mode with both", true, " device-7 ", "game-banner", "game-banner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's manager, since a second one beside it would remove itself.
        EngineFixture::engine.scene().clear();
        ReklamScript& m = manager([&](ReklamScript& r) {
            r.testModu = c.testMode;
            r.testDeviceID = c.device;
            r.bannerKimligi = c.own;
            r.cocuklaraYonelikReklamGoster = true;
        });
        // No time has to pass: the banner unit exists as soon as the manager has started, even
        // though it is not loaded yet.
        if (c.unit.empty()) {
            EXPECT_FALSE(m.bannerReklam);
            continue;
        }
        ASSERT_TRUE(m.bannerReklam);
        EXPECT_EQ(m.bannerReklam->unitId(), c.unit);
        const AdsRequest& request = m.bannerReklam->lastRequest();
        EXPECT_TRUE(request.childDirected());
        // The device is passed on only in test mode, and trimmed: " device-7 " arrives as
        // "device-7".
        EXPECT_EQ(request.testDevices(), c.testMode && !c.device.empty() ? std::vector<std::string>{"device-7"}
                                                                          : std::vector<std::string>{});
    }
}

// The failure rate of 1 hits own units only, so every kind loading here proves that all three were
// requested from test units.
TEST_F(ReklamScriptTest, TestModeWithoutADeviceFillsEveryKindFromTheTestUnits) {
    ads.setFailRate(1);
    ReklamScript& m = manager([](ReklamScript& r) { r.testModu = true; });
    runSeconds(1.1);
    ASSERT_TRUE(m.bannerReklam && m.interstitialReklam && m.rewardedVideoReklam);
    EXPECT_TRUE(m.bannerReklam->isLoaded());
    EXPECT_TRUE(m.interstitialReklam->isLoaded());
    EXPECT_EQ(m.rewardedVideoReklam->unitId(), "test-rewarded-video");
    EXPECT_TRUE(m.rewardedVideoReklam->isLoaded());
}

// The first manager persists across the scene change, so the later scene's recipe briefly makes a
// second one. Exactly one may be left, and it has to be the same object as before.
TEST_F(ReklamScriptTest, ASecondManagerInALaterSceneRemovesItselfAndTheFirstKeepsWorking) {
    auto recipe = [](Scene& s) { s.create("ReklamScript").add<ReklamScript>(); };
    engine.scenes().add("First", recipe);
    engine.scenes().add("Later", recipe);
    engine.scenes().loadNow(0);
    ReklamScript* first = ReklamScript::instance.get();
    runSeconds(1.1);
    engine.scenes().load(1);
    frames(2);
    EXPECT_EQ(scene().name(), "Later");
    EXPECT_EQ(scene().findAll<ReklamScript>(true).size(), 1u);
    EXPECT_EQ(ReklamScript::instance.get(), first);
    // The first manager's interstitial was loaded before the change, so it shows at once, with no
    // further time passing.
    ReklamScript::InsterstitialGoster();
    EXPECT_NE(ads.showing(), nullptr);
}

// The static calls have to work without a manager. No time passes here, so the miss must be
// reported from within the call itself; otherwise a caller would wait for an answer that never
// comes.
TEST_F(ReklamScriptTest, WithoutAManagerNothingHappensAndARewardedShowMissesAtOnce) {
    ReklamScript::BannerGoster();
    ReklamScript::InsterstitialGoster();
    EXPECT_FALSE(ReklamScript::InterstitialHazirMi());
    ReklamScript::RewardedReklamGoster(onReward, onMiss);
    EXPECT_EQ(misses, (std::vector<std::string>{"not loaded"}));
    EXPECT_EQ(ads.showing(), nullptr);
}
