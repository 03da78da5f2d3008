/*
 * Drives the simulated ads through loading, showing, clicking and closing, and checks what the
 * game is told at each step. The ads share one AdsNetwork, which the fixture sets to a latency of
 * 1 s and a show time of 3 s. load() only starts a request; running frames lets the latency pass,
 * after which the unit is either loaded or failed. A loaded full-screen ad stays up after show()
 * until its time runs out or it is closed. Recorder turns the events into a list of strings that
 * is compared whole, so a missing, repeated or misplaced notification fails the test.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "platform/ads/AdsBanner.hpp"
#include "platform/ads/AdsInterstitial.hpp"
#include "platform/ads/AdsNetwork.hpp"
#include "platform/ads/AdsRewardedVideo.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace {
/// Records the notifications of one ad, in order.
struct Recorder {
    std::vector<std::string> seen;
    // The recorder's address is both the listener key and what the lambdas capture, so a recorder
    // must stay in place for as long as the ad can notify it.
    void watch(AdsUnit& ad) {
        ad.onLoaded.add(this, [this] { seen.push_back("loaded"); });
        ad.onFailedToLoad.add(this, [this](const std::string& m) { seen.push_back("failed: " + m); });
        ad.onOpened.add(this, [this] { seen.push_back("opened"); });
        ad.onClosed.add(this, [this] { seen.push_back("closed"); });
        ad.onLeftApplication.add(this, [this] { seen.push_back("left"); });
    }
};

class AdsTest : public EngineFixture {
protected:
    AdsTest() {
        // Tests run 1.1 s to be just past this latency and 3.1 s to be just past the show time.
        ads.setLatency(1.0);
        ads.setShowSeconds(3.0);
    }
    AdsRequest request() { return AdsRequest::Builder().build(); }
    AdsNetwork& ads = AdsNetwork::get();
    Recorder rec;
};

TEST_F(AdsTest, LoadsCompleteAfterTheLatencyOnGameTime) {
    AdsInterstitial ad(AdsNetwork::testUnitId(AdsFormat::Interstitial));
    rec.watch(ad);
    ad.load(request());
    EXPECT_EQ(ad.state(), AdsUnit::State::Loading);
    // 0.95 s stops just short of the 1 s latency; the next 0.1 s brings the total to 1.05 s and
    // crosses it.
    runSeconds(0.95);
    EXPECT_FALSE(ad.isLoaded());
    EXPECT_TRUE(rec.seen.empty());
    runSeconds(0.1);
    EXPECT_TRUE(ad.isLoaded());
    // The extra time shows that a finished load is not announced a second time.
    runSeconds(2);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded"}));
}

TEST_F(AdsTest, FailureRateAppliesToOwnUnitsAndNeverToTestUnits) {
    struct Case { std::string unit; double failRate; std::string outcome; };
    // A fail rate of 1.0 refuses the game's own unit, yet both the official test unit and an id
    // starting with "test-" still load at that rate.
    const Case table[] = {
        {AdsNetwork::testUnitId(AdsFormat::Interstitial), 1.0, "loaded"},
        {"test-anything", 1.0, "loaded"},
        {"game-interstitial-unit", 1.0, "failed: No fill"},
        {"game-interstitial-unit", 0.0, "loaded"},
        {"", 0.0, "failed: Invalid ad unit id"},
    };
    for (const Case& c : table) {
        ads.setFailRate(c.failRate);
        // Each row gets its own recorder and ad, so no events carry over. The recorder is declared
        // first and is therefore destroyed after the ad that refers to it.
        Recorder r;
        AdsInterstitial ad(c.unit);
        r.watch(ad);
        ad.load(request());
        runSeconds(1.1);
        EXPECT_EQ(r.seen, (std::vector<std::string>{c.outcome})) << c.unit << " at " << c.failRate;
        EXPECT_EQ(ad.isLoaded(), c.outcome == "loaded");
    }
}

TEST_F(AdsTest, FailureDrawsReplayFromTheSeed) {
    // Applying settings with the same seed has to restart the random draws, or the second run
    // would carry on where the first stopped. With no latency a single frame settles each load,
    // giving one letter per draw.
    auto outcomes = [&] {
        AdsSettings s;
        s.failRate = 0.5;
        s.seed = 99;
        s.latencySeconds = 0;
        ads.setSettings(s);
        std::string out;
        AdsInterstitial ad("game-unit");
        for (int i = 0; i < 32; ++i) {
            ad.load(request());
            frames(1);
            out += ad.isLoaded() ? 'L' : 'F';
        }
        return out;
    };
    const std::string first = outcomes();
    EXPECT_EQ(outcomes(), first);
    // Both outcomes must occur, because a network that always loaded or always failed would also
    // repeat itself. At a rate of 0.5, 32 equal draws are practically impossible.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
}

TEST_F(AdsTest, InterstitialShowsForItsTimeThenClosesAndNeedsANewLoad) {
    AdsInterstitial ad(AdsNetwork::testUnitId(AdsFormat::Interstitial));
    rec.watch(ad);
    // A show() before the load is dropped, not queued: the list at the end holds a single
    // "opened", and it comes after "loaded".
    ad.show();
    EXPECT_EQ(ads.showing(), nullptr) << "not loaded: nothing shows";
    ad.load(request());
    runSeconds(1.1);
    ad.show();
    EXPECT_EQ(ads.showing(), &ad);
    EXPECT_EQ(ad.state(), AdsUnit::State::Showing);
    // 2.9 s is still within the 3 s show time; another 0.2 s goes past it.
    runSeconds(2.9);
    EXPECT_EQ(ads.showing(), &ad);
    runSeconds(0.2);
    EXPECT_EQ(ads.showing(), nullptr);
    // Showing uses up the loaded ad, so each show needs a load of its own.
    EXPECT_FALSE(ad.isLoaded());
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

TEST_F(AdsTest, PlayerClosesWithEscapeOrPadBAndFollowsWithReturn) {
    for (KeyCode close : {KeyCode::Escape, KeyCode::Joystick2Button17}) {
        Recorder r;
        AdsInterstitial ad(AdsNetwork::testUnitId(AdsFormat::Interstitial));
        r.watch(ad);
        ad.load(request());
        runSeconds(1.1);
        ad.show();
        // Return follows the ad but leaves it open. That is why "left" comes before "closed" and a
        // second key is needed to close it.
        input.tap(KeyCode::Return);
        frames(2);
        input.tap(close);
        frames(1);
        EXPECT_EQ(ads.showing(), nullptr);
        EXPECT_EQ(r.seen, (std::vector<std::string>{"loaded", "opened", "left", "closed"})) << keyName(close);
    }
}

TEST_F(AdsTest, WhileAFullScreenAdIsUpTheGameGetsNoInput) {
    AdsInterstitial ad(AdsNetwork::testUnitId(AdsFormat::Interstitial));
    ad.load(request());
    runSeconds(1.1);
    ad.show();
    frames(1);
    input.press(KeyCode::Space);
    frames(1);
    EXPECT_FALSE(Input::getKey(KeyCode::Space));
    ads.closeShowing();
    frames(1);
    // Space was held down while the ad closed, so it is let go and pressed again: getKeyDown()
    // reports only a fresh press.
    input.release(KeyCode::Space);
    frames(1);
    input.press(KeyCode::Space);
    frames(1);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
}

TEST_F(AdsTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    AdsRewardedVideo& video = ads.rewardedVideo();
    EXPECT_EQ(&video, &AdsNetwork::get().rewardedVideo()) << "one per application";
    rec.watch(video);
    std::vector<std::string> rewards;
    video.onRewarded.add(this, [&](const AdsReward& r) { rewards.push_back(r.type + " " + std::to_string(int(r.amount))); });

    video.load(request(), AdsNetwork::testUnitId(AdsFormat::RewardedVideo));
    runSeconds(1.1);
    video.show();
    // 1 s of the 3 s show time is too little to earn the reward; the second round runs 3.1 s and
    // lets the video end by itself.
    runSeconds(1.0);
    ads.closeShowing();
    frames(1);
    EXPECT_TRUE(rewards.empty()) << "closed early";

    video.load(request(), AdsNetwork::testUnitId(AdsFormat::RewardedVideo));
    runSeconds(1.1);
    video.show();
    runSeconds(3.1);
    EXPECT_EQ(rewards, (std::vector<std::string>{"coins 10"}));
    // Both rounds report "closed", so that event alone does not tell whether the player earned
    // anything. Only onRewarded does.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "opened", "closed", "loaded", "opened", "closed"}));
}

TEST_F(AdsTest, OnlyOneFullScreenAdAtATime) {
    AdsInterstitial a(AdsNetwork::testUnitId(AdsFormat::Interstitial));
    AdsInterstitial b(AdsNetwork::testUnitId(AdsFormat::Interstitial));
    a.load(request());
    b.load(request());
    runSeconds(1.1);
    a.show();
    // The refused show() must not use up b, which stays loaded and can be shown once a is gone.
    b.show();
    EXPECT_EQ(ads.showing(), &a);
    EXPECT_TRUE(b.isLoaded()) << "still ready for later";
}

TEST_F(AdsTest, BannerShowsOnceLoadedUnlessHidden) {
    AdsBanner banner(AdsNetwork::testUnitId(AdsFormat::Banner), AdsSize::fullWidthAdaptive(), AdsPosition::Bottom);
    banner.load(request());
    // Hiding during the load is remembered. The load still completes, but the banner stays off
    // screen until show() is called.
    banner.hide();
    runSeconds(1.1);
    EXPECT_TRUE(banner.isLoaded());
    EXPECT_FALSE(banner.isShowing());
    EXPECT_TRUE(ads.visibleBanners().empty());
    // No frame runs here, so show() and destroy() have to change the visible list at once.
    banner.show();
    EXPECT_EQ(ads.visibleBanners(), (std::vector<const AdsBanner*>{&banner}));
    banner.destroy();
    EXPECT_EQ(banner.state(), AdsUnit::State::Destroyed);
    EXPECT_TRUE(ads.visibleBanners().empty());
    banner.load(request());
    runSeconds(1.1);
    EXPECT_FALSE(banner.isLoaded()) << "a destroyed banner stays gone";
}

TEST_F(AdsTest, BannerRectanglesSitAtTheirPosition) {
    struct Case { AdsSize size; AdsPosition pos; UiRect rect; };
    // Rectangles are x, y, width and height, with y counted from the bottom. A 320 by 50 banner at
    // the top centre of 1280 by 720 has x = (1280 - 320) / 2 = 480 and y = 720 - 50 = 670.
    const Case table[] = {
        {AdsSize::fullWidthAdaptive(), AdsPosition::Bottom, {0, 0, 1280, 58}},
        {AdsSize::fullWidthAdaptive(), AdsPosition::Top, {0, 662, 1280, 58}},
        {AdsSize::standard(), AdsPosition::Top, {480, 670, 320, 50}},
        {AdsSize::standard(), AdsPosition::BottomRight, {960, 0, 320, 50}},
        {AdsSize::standard(), AdsPosition::Center, {480, 335, 320, 50}},
    };
    for (const Case& c : table) {
        AdsBanner b("test-banner", c.size, c.pos);
        EXPECT_EQ(b.screenRect(1280, 720), c.rect) << static_cast<int>(c.pos);
    }
    // The adaptive height is not a fixed share of the screen. Scaled from 58 at a height of 720 it
    // would be about 19 here and 174 on the larger screen, where 32 and 90 are expected.
    EXPECT_EQ(AdsSize::fullWidthAdaptive().pixelsOn(320, 240).y, 32.0f);
    EXPECT_EQ(AdsSize::fullWidthAdaptive().pixelsOn(3840, 2160).y, 90.0f);
}

TEST_F(AdsTest, ClickingAVisibleBannerFollowsIt) {
    AdsBanner banner("test-banner", AdsSize::standard(), AdsPosition::Bottom);
    rec.watch(banner);
    banner.load(request());
    runSeconds(1.1);
    // The banner covers x from 480 to 800 and y from 0 to 50, so x = 100 misses it and x = 640
    // hits its middle.
    EXPECT_FALSE(ads.clickAt(100, 10, 1280, 720)) << "beside the banner";
    EXPECT_TRUE(ads.clickAt(640, 10, 1280, 720));
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "opened", "left"}));
}

TEST_F(AdsTest, ListenersMayDestroyTheirAd) {
    // Both units below have ids of the game's own, since test ids would load even at this rate.
    ads.setFailRate(1.0);
    auto banner = std::make_unique<AdsBanner>("game-banner", AdsSize::standard(), AdsPosition::Top);
    auto other = std::make_unique<AdsInterstitial>("game-interstitial");
    int failures = 0;
    // The listener destroys the ad that is notifying it. The count goes up before reset(), because
    // the captures may be gone once the banner is. Code that sends notifications must not touch
    // the ad afterwards without checking that it still exists.
    banner->onFailedToLoad.add(this, [&](const std::string&) { ++failures; banner.reset(); });
    other->onFailedToLoad.add(this, [&](const std::string&) { ++failures; });
    banner->load(request());
    // Both loads start in the same frame and so fall due together, which means the banner
    // disappears while the other failure is still to be delivered.
    other->load(request());
    runSeconds(1.1);
    EXPECT_EQ(banner, nullptr);
    EXPECT_EQ(failures, 2) << "the other ad still heard its own failure";
}

TEST_F(AdsTest, ListenersAreAttachedOncePerKey) {
    AdsInterstitial ad("test-interstitial");
    int calls = 0;
    // The second add() uses the same key, so the event still holds one listener and a load calls
    // it once.
    ad.onLoaded.add(this, [&] { ++calls; });
    ad.onLoaded.add(this, [&] { ++calls; });
    EXPECT_EQ(ad.onLoaded.size(), 1u);
    ad.load(request());
    runSeconds(1.1);
    EXPECT_EQ(calls, 1);
    ad.onLoaded.remove(this);
    EXPECT_EQ(ad.onLoaded.size(), 0u);
}

TEST_F(AdsTest, RequestsCarryTestDevicesAndChildDirectedTag) {
    AdsInterstitial ad("test-interstitial");
    ad.load(AdsRequest::Builder().addTestDevice("device-1").addTestDevice("").tagForChildDirectedTreatment(true).build());
    EXPECT_EQ(ad.lastRequest().testDevices(), (std::vector<std::string>{"device-1"}));
    EXPECT_TRUE(ad.lastRequest().childDirected());
    EXPECT_EQ(ad.loadCount(), 1);
}

TEST_F(AdsTest, InitialisationCompletesOnTheNextFrame) {
    int done = 0;
    ads.initialize([&] { ++done; });
    // Completion is never reported from inside initialize(), so a caller can finish its own setup
    // before the callback runs.
    EXPECT_FALSE(ads.initialized());
    frames(2);
    EXPECT_TRUE(ads.initialized());
    EXPECT_EQ(done, 1);
}

TEST_F(AdsTest, OverlayDrawsTheFullScreenPageAndBannerStrips) {
    frames(1);
    EXPECT_EQ(scene().find("AdsOverlay"), nullptr) << "nothing made before an ad shows";

    AdsBanner banner("test-banner", AdsSize::standard(), AdsPosition::Top);
    AdsInterstitial ad("test-interstitial");
    banner.load(request());
    ad.load(request());
    runSeconds(1.1);
    // The banner was never told to show: a loaded banner is visible unless it has been hidden.
    GameObject* strip = scene().find("AdsBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(RectTransform::of(*strip).screenRect(1280, 720), banner.screenRect(1280, 720));
    EXPECT_EQ(scene().find("AdsFullScreen"), nullptr);

    ad.show();
    frames(1);
    GameObject* page = scene().find("AdsFullScreen");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->transform.find("Title")->gameObject().get<Text>()->text, "Advertisement");
    // One frame into the 3 s about 2.98 s remain and the text still says 3, so the seconds are not
    // simply cut to a whole number.
    EXPECT_EQ(page->transform.find("Countdown")->gameObject().get<Text>()->text, "Closes in 3 s  (Esc to close)");

    ads.closeShowing();
    banner.hide();
    // The overlay root goes away only when neither a full-screen ad nor a banner is left to draw.
    frames(1);
    EXPECT_EQ(scene().find("AdsFullScreen"), nullptr);
    EXPECT_EQ(scene().find("AdsOverlay"), nullptr);
}

TEST(AdsSettingsTest, ReadsTheFileAndKeepsDefaultsForBadValues) {
    // The process id keeps test runs going on at the same time from writing to the same file.
    const auto file = std::filesystem::temp_directory_path() / ("toyracer-ads-" + std::to_string(::getpid()) + ".json");
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read.
        std::ofstream(file) << R"({"latencySeconds": 2.5, "failRate": 1.5, "showSeconds": 4,
                                   "rewardType": "gold", "rewardAmount": "lots", "seed": 7})";
    }
    Log::setEcho(false);
    auto capture = Log::capture();
    const AdsSettings s = AdsSettings::load(file);
    EXPECT_DOUBLE_EQ(s.latencySeconds, 2.5);
    // 1.5 is not a valid rate. It falls back to the default of 0 and is not pulled in to 1, which
    // would make each load of the game's own units fail.
    EXPECT_DOUBLE_EQ(s.failRate, 0.0);
    EXPECT_DOUBLE_EQ(s.showSeconds, 4.0);
    EXPECT_EQ(s.rewardType, "gold");
    EXPECT_DOUBLE_EQ(s.rewardAmount, 10.0);
    EXPECT_EQ(s.seed, 7u);
    // Each refused value logs one line naming its key; the good values beside it are still taken.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_NE(capture.lines()[0].find("failRate"), std::string::npos);
    EXPECT_NE(capture.lines()[1].find("rewardAmount"), std::string::npos);

    { std::ofstream(file) << R"({"seed": 4294967296, "showSeconds": 0, "latencySeconds": 0})"; }
    const AdsSettings wide = AdsSettings::load(file);
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold. Cutting it down would
    // give 0, while the expected 1 is the default.
    EXPECT_EQ(wide.seed, 1u) << "a seed past 32 bits is not cut down to one";
    EXPECT_DOUBLE_EQ(wide.showSeconds, 3.0);
    EXPECT_DOUBLE_EQ(wide.latencySeconds, 0.0);
    // Two more lines: the seed and the show time of 0 were refused, while a latency of 0 is
    // allowed.
    EXPECT_EQ(capture.lines().size(), 4u);

    { std::ofstream(file) << "{not json"; }
    EXPECT_DOUBLE_EQ(AdsSettings::load(file).latencySeconds, 1.0);
    std::filesystem::remove(file);
    EXPECT_DOUBLE_EQ(AdsSettings::load(file).latencySeconds, 1.0) << "a missing file gives the defaults";
    Log::setEcho(true);
}
} // namespace
