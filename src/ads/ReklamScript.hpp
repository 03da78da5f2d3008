#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include "platform/ads/AdsBanner.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class AdsInterstitial;
class AdsRequest;
class AdsRewardedVideo;
struct AdsReward;

/// Called when the player has earned the reward of a rewarded video.
using RewardedVideoOdul = std::function<void(const AdsReward&)>;

/// Why a rewarded show ended without its reward.
enum class RewardedVideoMiss {
    NotLoaded, ///< no video: its load failed, or it did not come within the wait
    Closed,    ///< the player closed it before the end
};
using RewardedVideoMissed = std::function<void(RewardedVideoMiss)>;

/// The game's one ad manager. Made in the first scene, it survives every scene load and
/// keeps a banner, an interstitial and a rewarded video loaded: each kind loads at start,
/// the next interstitial or video when one closes, and a failed load is tried again after
/// 30 s. Times are real seconds since the application started.
class ReklamScript : public Component {
public:
    static constexpr double kInterstitialTimeout = 10; ///< a pending interstitial load is waited for this long
    static constexpr double kRewardedTimeout = 30;
    static constexpr double kRetryDelay = 30;          ///< after a failed load
    static constexpr double kInterstitialWait = 2.5;   ///< a show request waits this long for its ad
    static constexpr double kRewardedWait = 10;
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    /// The single live manager.
    inline static Ref<ReklamScript> instance;

    /// The game's own ad units (surrounding spaces are trimmed at start).
    std::string bannerKimligi = "toyracer-banner";
    std::string interstitialKimligi = "toyracer-interstitial";
    std::string rewardedVideoKimligi = "toyracer-rewarded-video";
    /// Test mode: the network's test units stand in for missing ones.
    bool testModu = false;
    std::string testDeviceID;
    /// Every request asks for child-directed treatment.
    bool cocuklaraYonelikReklamGoster = false;
    AdsPosition bannerPozisyonu = AdsPosition::Bottom;

    std::unique_ptr<AdsBanner> bannerReklam;
    std::unique_ptr<AdsInterstitial> interstitialReklam;
    /// The network's one rewarded video while this manager loads or holds it.
    AdsRewardedVideo* rewardedVideoReklam = nullptr;

    /// Until when a pending load is still waited for.
    double interstitialIstekTimeoutZamani = 0, rewardedVideoIstekTimeoutZamani = 0;
    /// When to try a failed load again; kNever: no retry pending.
    double bannerOtomatikYeniIstekZamani = kNever, interstitialOtomatikYeniIstekZamani = kNever,
           rewardedVideoOtomatikYeniIstekZamani = kNever;
    /// What the pending rewarded show calls: with the reward, or why there was none.
    RewardedVideoOdul odulDelegate;
    RewardedVideoMissed missedDelegate;

    ReklamScript();
    ~ReklamScript() override;

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

    // Class-wide operations; without a manager they do nothing.
    static void BannerGoster();
    static void BannerGizle();
    /// Shows an interstitial now, or as soon as it loads within kInterstitialWait.
    static void InsterstitialGoster();
    static bool InterstitialHazirMi();
    /// Shows the rewarded video now, or as soon as it loads within kRewardedWait (loading it
    /// again when no load is under way or the pending one has timed out). `odul` is called
    /// when the player has watched it to the end; `missed` when the show ends without that,
    /// at once when there is no manager.
    static void RewardedReklamGoster(RewardedVideoOdul odul, RewardedVideoMissed missed = {});

    void BannerReklamYukle();
    void InterstitialReklamYukle();
    void RewardedReklamYukle();
    AdsRequest ReklamIstegiOlustur() const;

private:
    /// The unit a load of this kind asks for; empty when the kind is not loaded at all.
    std::string unitFor(AdsFormat format, const std::string& own) const;
    void loadFailed(AdsFormat format, const std::string& message);
    void showRewarded();
    /// Ends the pending rewarded show without its reward.
    void missRewarded(RewardedVideoMiss why);
    Routine I_InterstitialGoster();
    Routine I_RewardedGoster();
};
