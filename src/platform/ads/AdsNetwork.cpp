/*
 * Simulates an ad network inside the engine's frame loop. Ads enlist here, and at most one at a
 * time holds the showing slot, which present grants and dismiss or the end of the showing frees.
 * Each frame runs a pending initialisation callback, reads the player's input, ticks the ads and
 * last closes a showing that is over. Load failures come from a seeded generator, so equal
 * settings and equal load order repeat the same outcomes.
 */
#include "platform/ads/AdsNetwork.hpp"
#include <algorithm>
#include "platform/ads/AdsBanner.hpp"
#include "platform/ads/AdsOverlay.hpp"
#include "platform/ads/AdsRewardedVideo.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {
constexpr std::string_view kTestPrefix = "test-";
}

// The generator is seeded from settings_, so that member has to be declared before rng_: members
// initialise in declaration order.
AdsNetwork::AdsNetwork() : rng_(settings_.seed), overlay_(std::make_unique<AdsOverlay>()) {}

AdsNetwork::~AdsNetwork() {
    // Ads held elsewhere may outlive the network; they go quiet instead of calling back.
    for (AdsUnit* u : units_) u->network_ = nullptr;
    units_.clear();
}

AdsNetwork& AdsNetwork::get() { return Engine::current().system<AdsNetwork>(); }

std::string AdsNetwork::testUnitId(AdsFormat format) {
    switch (format) {
    case AdsFormat::Banner: return std::string(kTestPrefix) + "banner";
    case AdsFormat::Interstitial: return std::string(kTestPrefix) + "interstitial";
    case AdsFormat::RewardedVideo: return std::string(kTestPrefix) + "rewarded-video";
    }
    return std::string(kTestPrefix);
}

bool AdsNetwork::isTestUnit(std::string_view unitId) { return unitId.starts_with(kTestPrefix); }

void AdsNetwork::initialize(std::function<void()> done) {
    // The callback waits for the next beginFrame; calling again before then replaces it.
    initDone_ = std::move(done);
    initPending_ = true;
}

void AdsNetwork::setSettings(const AdsSettings& s) {
    settings_ = s;
    // Reseeding restarts the sequence of draws, even when the seed is unchanged.
    rng_.seed(s.seed);
}

void AdsNetwork::setLatency(double seconds) { settings_.latencySeconds = std::max(seconds, 0.0); }

void AdsNetwork::setFailRate(double rate) { settings_.failRate = std::clamp(rate, 0.0, 1.0); }

void AdsNetwork::setShowSeconds(double seconds) {
    // Zero or negative durations are ignored and the previous one stays.
    if (seconds > 0) settings_.showSeconds = seconds;
}

AdsRewardedVideo& AdsNetwork::rewardedVideo() {
    if (!rewarded_) rewarded_.reset(new AdsRewardedVideo());
    return *rewarded_;
}

AdsUnit* AdsNetwork::showing() const { return showing_; }

double AdsNetwork::showSecondsLeft() const { return showing_ ? std::max(0.0, showEnds_ - now()) : 0.0; }

std::vector<const AdsBanner*> AdsNetwork::visibleBanners() const {
    std::vector<const AdsBanner*> out;
    // The format tag is what makes the downcast valid, so only AdsBanner objects may carry the
    // Banner format.
    for (AdsUnit* u : units_)
        if (u->format() == AdsFormat::Banner)
            if (auto* b = static_cast<const AdsBanner*>(u); b->isShowing()) out.push_back(b);
    return out;
}

void AdsNetwork::clickShowing() {
    if (showing_) showing_->click();
}

bool AdsNetwork::clickAt(float x, float y, int screenWidth, int screenHeight) {
    // Where banners overlap, the one enlisted first takes the click. Returning at once also
    // matters because its listeners may change units_, which would break the loop.
    for (AdsUnit* u : units_)
        if (u->format() == AdsFormat::Banner)
            if (auto* b = static_cast<AdsBanner*>(u); b->isShowing() && b->screenRect(screenWidth, screenHeight).contains({x, y})) {
                u->click();
                return true;
            }
    return false;
}

double AdsNetwork::now() const { return Time::now(); }

std::string AdsNetwork::drawLoadFailure(std::string_view unitId) {
    if (unitId.empty()) return "Invalid ad unit id";
    // Draw for every load so one run's sequence of outcomes does not depend on which
    // units happen to be test units.
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
    if (isTestUnit(unitId)) return {};
    // The roll lies in [0, 1), so a rate of 0 fails nothing and a rate of 1 fails every unit that
    // is not a test unit. An empty text means no failure.
    return roll < settings_.failRate ? "No fill" : "";
}

bool AdsNetwork::present(AdsUnit& unit) {
    if (showing_) {
        Log::line("Ads: another ad is on screen, " + unit.unitId() + " not shown");
        return false;
    }
    showing_ = &unit;
    showEnds_ = now() + settings_.showSeconds;
    // Drops a close request left from an earlier showing, which would otherwise end this one at
    // once.
    closeRequested_ = false;
    return true;
}

void AdsNetwork::enlist(AdsUnit& unit) { units_.push_back(&unit); }

void AdsNetwork::dismiss(AdsUnit& unit) {
    std::erase(units_, &unit);
    // The slot must not keep pointing at an ad that has left the list.
    if (showing_ == &unit) showing_ = nullptr;
}

void AdsNetwork::readPlayerInput() {
    if (showing_) {
        // Closing is only noted here; beginFrame acts on it after the ticks of the same frame.
        if (Input::getKeyDown(KeyCode::Escape) || Input::getKeyDown(KeyCode::JoystickButton17)) closeRequested_ = true;
        else if (Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::JoystickButton16) ||
                 Input::getKeyDown(KeyCode::Mouse0))
            clickShowing();
        // The ad covers the game: what the player presses now is the ad's alone.
        Input::clearFrame();
        return;
    }
    if (Input::getKeyDown(KeyCode::Mouse0)) {
        const ScreenSize screen = UiSystem::screenSize();
        const Vec2 m = Input::mousePosition();
        // The mouse's y runs down from the top and banner rectangles run up from the bottom: on a
        // screen 600 high, a mouse y of 580 becomes 20.
        clickAt(m.x, static_cast<float>(screen.height) - m.y, screen.width, screen.height);
    }
}

void AdsNetwork::beginFrame(double) {
    if (initPending_) {
        // Cleared before the callback runs, so a callback that calls initialize again is served in
        // the next frame.
        initPending_ = false;
        initialized_ = true;
        if (auto done = std::move(initDone_)) done();
    }
    readPlayerInput();

    // Listeners may create and destroy ads: walk a snapshot, skipping units gone meanwhile.
    const double t = now();
    // The membership test compares addresses only, so a destroyed ad is never dereferenced.
    const std::vector<AdsUnit*> snapshot = units_;
    for (AdsUnit* u : snapshot)
        if (std::find(units_.begin(), units_.end(), u) != units_.end()) u->tick(t);

    if (showing_ && (closeRequested_ || t >= showEnds_)) {
        AdsUnit* u = showing_;
        // An early close by the player counts as not watched, even if the time runs out in the
        // same frame.
        const bool watched = !closeRequested_;
        // The slot is freed before the ad finishes, so a listener may present another ad straight
        // away. Nothing after finishShow touches the ad, which may be gone by then.
        showing_ = nullptr;
        closeRequested_ = false;
        u->finishShow(watched);
    }
}

void AdsNetwork::afterLateFrame() { overlay_->update(*this); }
