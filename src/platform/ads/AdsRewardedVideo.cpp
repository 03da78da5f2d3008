/*
 * Lets one object load different rewarded units in turn and reports the outcome of each showing.
 */
#include "platform/ads/AdsRewardedVideo.hpp"
#include "platform/ads/AdsNetwork.hpp"
#include "platform/core/Log.hpp"

void AdsRewardedVideo::load(const AdsRequest& request, std::string unitId) {
    // The unit identifier must not change under a video that is on screen.
    if (state_ == State::Showing) return;
    unitId_ = std::move(unitId);
    beginLoad(request);
}

void AdsRewardedVideo::show() {
    if (!network_ || state_ != State::Loaded) {
        Log::line("Ads: rewarded video is not loaded, not shown");
        return;
    }
    // The state changes only after the network accepts the unit, and before onOpened, so listeners
    // already see Showing.
    if (!network_->present(*this)) return;
    state_ = State::Showing;
    onOpened.invoke();
}

void AdsRewardedVideo::finishShow(bool watchedToEnd) {
    // The network owns this object, so listeners cannot destroy it between the two.
    state_ = State::Idle;
    if (watchedToEnd && network_) onRewarded.invoke({network_->settings().rewardType, network_->settings().rewardAmount});
    onClosed.invoke();
}
