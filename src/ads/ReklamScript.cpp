/*
 * Loads and shows a banner, an interstitial and a rewarded video from one component that survives
 * scene loads. Loads start in onCreate, when a full-screen ad closes, on a show request, or in
 * onFrame once a retry time has come; loadFailed drops the failed ad and sets that time. The
 * static show functions reach the manager through `instance` and either show a ready ad at once or
 * start a named routine that polls for it. A rewarded show keeps its caller's two callbacks as
 * members and clears both before calling one, so a request gets at most one answer.
 */
#include "ads/ReklamScript.hpp"
#include "platform/ads/AdsInterstitial.hpp"
#include "platform/ads/AdsNetwork.hpp"
#include "platform/ads/AdsRewardedVideo.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace {
std::string trimmed(const std::string& s) {
    // Blank input must leave before substr, which throws when its start is npos. For "  ab " the
    // first kept index is 2 and the last 3, so the length is 3 - 2 + 1 = 2.
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

// Out of line: the ads are incomplete types in the header.
ReklamScript::ReklamScript() = default;
ReklamScript::~ReklamScript() = default;

void ReklamScript::onCreate() {
    // A second manager removes itself before it has loaded anything, leaving the live one and its
    // ads as they are.
    if (instance && instance.get() != this) {
        gameObject().scene().destroy(this);
        return;
    }
    instance = this;
    gameObject().persistent = true;
    AdsNetwork::get().initialize([] {});
    // Trimming comes before the loads, so that an id made only of spaces counts as empty in
    // unitFor.
    bannerKimligi = trimmed(bannerKimligi);
    interstitialKimligi = trimmed(interstitialKimligi);
    rewardedVideoKimligi = trimmed(rewardedVideoKimligi);
    testDeviceID = trimmed(testDeviceID);
    BannerReklamYukle();
    InterstitialReklamYukle();
    RewardedReklamYukle();
}

void ReklamScript::onDestroy() {
    // A duplicate that removed itself in onCreate is not the live manager and must not clear its
    // reference or listeners.
    if (instance.get() != this) return;
    // The network's rewarded video outlives this manager; its listeners must not.
    AdsRewardedVideo& video = AdsNetwork::get().rewardedVideo();
    video.onClosed.remove(this);
    video.onFailedToLoad.remove(this);
    video.onRewarded.remove(this);
    instance.reset();
}

void ReklamScript::onFrame() {
    const double now = Time::real();
    // The retry time is cleared before the load runs, so it fires once and a new failure can set
    // the next one. kNever is infinity and so is never due.
    auto due = [now](double& retry) {
        if (retry > now) return false;
        retry = kNever;
        return true;
    };
    if (due(bannerOtomatikYeniIstekZamani)) BannerReklamYukle();
    if (due(interstitialOtomatikYeniIstekZamani)) InterstitialReklamYukle();
    if (due(rewardedVideoOtomatikYeniIstekZamani)) RewardedReklamYukle();
}

std::string ReklamScript::unitFor(AdsFormat format, const std::string& own) const {
    // In test mode the own unit is used only together with a test device id, which the request
    // then carries. With either one missing the network's test unit stands in. Outside test mode
    // an empty own unit comes back empty, and the load functions then do nothing.
    if (testModu && (testDeviceID.empty() || own.empty())) return AdsNetwork::testUnitId(format);
    return own;
}

AdsRequest ReklamScript::ReklamIstegiOlustur() const {
    AdsRequest::Builder builder;
    if (testModu && !testDeviceID.empty()) builder.addTestDevice(testDeviceID);
    if (cocuklaraYonelikReklamGoster) builder.tagForChildDirectedTreatment(true);
    return builder.build();
}

void ReklamScript::loadFailed(AdsFormat format, const std::string& message) {
    Log::line("Ads: load failed: " + message);
    // A load that fails at 100 s is tried again at 130 s, unless a show request starts one
    // earlier.
    const double retry = Time::real() + kRetryDelay;
    switch (format) {
    case AdsFormat::Banner:
        bannerOtomatikYeniIstekZamani = retry;
        bannerReklam->destroy();
        bannerReklam.reset();
        break;
    case AdsFormat::Interstitial:
        interstitialOtomatikYeniIstekZamani = retry;
        interstitialReklam->destroy();
        interstitialReklam.reset();
        break;
    case AdsFormat::RewardedVideo:
        rewardedVideoOtomatikYeniIstekZamani = retry;
        // Only the pointer is dropped, as the video belongs to the network. A null pointer tells
        // RewardedReklamGoster that no load is under way.
        rewardedVideoReklam = nullptr;
        // A player waiting for this video would wait in vain until the retry.
        if (isRoutineRunning("I_RewardedGoster")) missRewarded(RewardedVideoMiss::NotLoaded);
        break;
    }
}

void ReklamScript::BannerReklamYukle() {
    const std::string unit = unitFor(AdsFormat::Banner, bannerKimligi);
    if (unit.empty()) return;
    if (bannerReklam) bannerReklam->destroy();
    // A load made now supersedes a pending retry, which would replace this banner later.
    bannerOtomatikYeniIstekZamani = kNever;
    bannerReklam = std::make_unique<AdsBanner>(unit, AdsSize::fullWidthAdaptive(), bannerPozisyonu);
    bannerReklam->onFailedToLoad.add(this, [this](const std::string& m) { loadFailed(AdsFormat::Banner, m); });
    bannerReklam->load(ReklamIstegiOlustur());
    // A loaded banner shows only when asked to.
    bannerReklam->hide();
}

void ReklamScript::InterstitialReklamYukle() {
    const std::string unit = unitFor(AdsFormat::Interstitial, interstitialKimligi);
    if (unit.empty()) return;
    // A ready ad is kept; one that is still loading is destroyed and requested afresh, so callers
    // check the timeout before coming here with a load pending.
    if (interstitialReklam && interstitialReklam->isLoaded()) return;
    if (interstitialReklam) interstitialReklam->destroy();
    interstitialOtomatikYeniIstekZamani = kNever;
    interstitialReklam = std::make_unique<AdsInterstitial>(unit);
    interstitialReklam->onClosed.add(this, [this] { InterstitialReklamYukle(); });
    interstitialReklam->onFailedToLoad.add(this, [this](const std::string& m) { loadFailed(AdsFormat::Interstitial, m); });
    interstitialReklam->load(ReklamIstegiOlustur());
    interstitialIstekTimeoutZamani = Time::real() + kInterstitialTimeout;
}

void ReklamScript::RewardedReklamYukle() {
    const std::string unit = unitFor(AdsFormat::RewardedVideo, rewardedVideoKimligi);
    if (unit.empty()) return;
    AdsRewardedVideo& video = AdsNetwork::get().rewardedVideo();
    rewardedVideoReklam = &video;
    if (video.isLoaded()) return;
    video.onClosed.add(this, [this] {
        // The next load starts before the caller hears of the close, so a callback that asks for
        // another show finds that load already requested.
        RewardedReklamYukle();
        missRewarded(RewardedVideoMiss::Closed); // after a reward nothing is pending any more
    });
    video.onFailedToLoad.add(this, [this](const std::string& m) { loadFailed(AdsFormat::RewardedVideo, m); });
    video.onRewarded.add(this, [this](const AdsReward& reward) {
        // The callback is moved out and both members are cleared before it runs: it may ask for a
        // new show, whose callbacks must not be wiped, and the close that follows must find
        // nothing to report as missed.
        RewardedVideoOdul odul = std::move(odulDelegate);
        odulDelegate = nullptr;
        missedDelegate = nullptr;
        if (odul) odul(reward);
    });
    rewardedVideoOtomatikYeniIstekZamani = kNever;
    video.load(ReklamIstegiOlustur(), unit);
    rewardedVideoIstekTimeoutZamani = Time::real() + kRewardedTimeout;
}

void ReklamScript::BannerGoster() {
    ReklamScript* self = instance.get();
    if (!self) return;
    // After a failed load no banner is held, so asking for one loads it now instead of at its
    // retry. It can still be null afterwards when there is no unit to load.
    if (!self->bannerReklam) self->BannerReklamYukle();
    if (self->bannerReklam) self->bannerReklam->show();
}

void ReklamScript::BannerGizle() {
    if (ReklamScript* self = instance.get(); self && self->bannerReklam) self->bannerReklam->hide();
}

bool ReklamScript::InterstitialHazirMi() {
    ReklamScript* self = instance.get();
    return self && self->interstitialReklam && self->interstitialReklam->isLoaded();
}

void ReklamScript::InsterstitialGoster() {
    ReklamScript* self = instance.get();
    if (!self) return;
    if (!self->interstitialReklam) self->InterstitialReklamYukle();
    if (!self->interstitialReklam) return;
    // An earlier request may still be waiting; two waiting routines could each show an ad.
    self->stopRoutine("I_InterstitialGoster");
    if (self->interstitialReklam->isLoaded()) {
        self->interstitialReklam->show();
        return;
    }
    // A load begun at 50 s is left alone by a request at 55 s, but a request from 60 s on gives it
    // up and starts another.
    if (self->interstitialIstekTimeoutZamani <= Time::real()) self->InterstitialReklamYukle();
    self->startRoutine("I_InterstitialGoster", self->I_InterstitialGoster());
}

Routine ReklamScript::I_InterstitialGoster() {
    // The pointer is read again after each frame, because a failure or a new load can drop or
    // replace the ad meanwhile. When the wait runs out nothing is shown, and an ad that arrives
    // later stays ready for the next request.
    const double until = Time::real() + kInterstitialWait;
    while (Time::real() < until) {
        co_await nextFrame();
        if (interstitialReklam && interstitialReklam->isLoaded()) {
            interstitialReklam->show();
            co_return;
        }
    }
}

void ReklamScript::RewardedReklamGoster(RewardedVideoOdul odul, RewardedVideoMissed missed) {
    ReklamScript* self = instance.get();
    if (!self) {
        if (missed) missed(RewardedVideoMiss::NotLoaded);
        return;
    }
    // A new request replaces a pending one: its wait ends here and its callbacks are overwritten
    // without being called.
    self->stopRoutine("I_RewardedGoster");
    self->odulDelegate = std::move(odul);
    self->missedDelegate = std::move(missed);
    if (self->rewardedVideoReklam && self->rewardedVideoReklam->isLoaded()) {
        self->showRewarded();
        return;
    }
    // The player asks now: a failed load is tried again at once instead of at its retry.
    const bool loading = self->rewardedVideoReklam && self->rewardedVideoReklam->state() == AdsUnit::State::Loading;
    if (!loading || self->rewardedVideoIstekTimeoutZamani <= Time::real()) self->RewardedReklamYukle();
    // There was no unit to load, or the load has already failed inside the call. loadFailed
    // answers only while the waiting routine runs, so the caller is told here.
    if (!self->rewardedVideoReklam) {
        self->missRewarded(RewardedVideoMiss::NotLoaded);
        return;
    }
    self->startRoutine("I_RewardedGoster", self->I_RewardedGoster());
}

Routine ReklamScript::I_RewardedGoster() {
    const double until = Time::real() + kRewardedWait;
    while (Time::real() < until) {
        co_await nextFrame();
        if (rewardedVideoReklam && rewardedVideoReklam->isLoaded()) {
            showRewarded();
            co_return;
        }
    }
    missRewarded(RewardedVideoMiss::NotLoaded);
}

void ReklamScript::showRewarded() {
    // Both callers have just checked that the pointer is set and the video loaded.
    rewardedVideoReklam->show();
    // Another full-screen ad may hold the screen.
    if (rewardedVideoReklam->state() != AdsUnit::State::Showing) missRewarded(RewardedVideoMiss::NotLoaded);
}

void ReklamScript::missRewarded(RewardedVideoMiss why) {
    stopRoutine("I_RewardedGoster");
    // Moved out and cleared before the call, so that a callback may start a new request without
    // losing its callbacks. With nothing pending this tells nobody.
    RewardedVideoMissed missed = std::move(missedDelegate);
    odulDelegate = nullptr;
    missedDelegate = nullptr;
    if (missed) missed(why);
}
