/*
 * Runs the load cycle shared by the ad formats: beginLoad() fixes the due time and the outcome,
 * and tick() reports them once that time has come.
 */
#include "platform/ads/AdsUnit.hpp"
#include "platform/ads/AdsNetwork.hpp"

AdsUnit::AdsUnit(AdsFormat format, std::string unitId)
    : unitId_(std::move(unitId)), network_(&AdsNetwork::get()), format_(format) {
    network_->enlist(*this);
}

AdsUnit::~AdsUnit() { retire(); }

void AdsUnit::retire() {
    // Clearing network_ makes a repeated call harmless, as when the destructor follows an earlier
    // retire().
    if (network_) network_->dismiss(*this);
    network_ = nullptr;
    state_ = State::Destroyed;
}

void AdsUnit::beginLoad(const AdsRequest& request) {
    if (!network_ || state_ == State::Showing) return;
    request_ = request;
    ++loads_;
    state_ = State::Loading;
    due_ = network_->now() + network_->settings().latencySeconds;
    failure_ = network_->drawLoadFailure(unitId_);
}

void AdsUnit::tick(double now) {
    if (state_ != State::Loading || now < due_) return;
    if (!failure_.empty()) {
        state_ = State::Idle;
        // A listener may start another load, which overwrites failure_, so it gets a copy.
        const std::string message = failure_;
        onFailedToLoad.invoke(message);
        return;
    }
    state_ = State::Loaded;
    onLoaded.invoke();
}

void AdsUnit::finishShow(bool) {
    state_ = State::Idle;
    onClosed.invoke();
}

void AdsUnit::click() { onLeftApplication.invoke(); }
