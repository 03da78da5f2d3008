/*
 * Puts a loaded interstitial on screen if the network grants it the single showing slot. When
 * refused it stays loaded, so a later call can try again.
 */
#include "platform/ads/AdsInterstitial.hpp"
#include "platform/ads/AdsNetwork.hpp"
#include "platform/core/Log.hpp"

void AdsInterstitial::show() {
    if (!network_ || state_ != State::Loaded) {
        Log::line("Ads: interstitial " + unitId_ + " is not loaded, not shown");
        return;
    }
    if (!network_->present(*this)) return;
    // Set before the listeners run, so they already see the ad as showing.
    state_ = State::Showing;
    onOpened.invoke();
}
