#pragma once
#include "platform/ads/AdsUnit.hpp"

/// What the player earns for watching a rewarded video to the end.
struct AdsReward {
    std::string type;
    double amount = 0;
};

/// The application's one rewarded video (AdsNetwork::rewardedVideo()). Its unit is
/// named at each load. Watched to the end it earns the reward, then closes; closed
/// early it only closes.
class AdsRewardedVideo : public AdsUnit {
public:
    AdsEvent<const AdsReward&> onRewarded;

    void load(const AdsRequest& request, std::string unitId);
    void show();

private:
    friend class AdsNetwork;
    AdsRewardedVideo() : AdsUnit(AdsFormat::RewardedVideo, "") {}
    void finishShow(bool watchedToEnd) override;
};
