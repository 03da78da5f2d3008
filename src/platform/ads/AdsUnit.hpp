#pragma once
#include <string>
#include "platform/ads/AdsEvent.hpp"
#include "platform/ads/AdsRequest.hpp"

class AdsNetwork;

enum class AdsFormat { Banner, Interstitial, RewardedVideo };

/// What every simulated ad shares: its unit identifier, the load cycle
/// (idle → loading → loaded → shown → idle) and the notifications. Notifications arrive
/// from the network's frame update on the main thread, never from inside a call.
class AdsUnit {
public:
    enum class State { Idle, Loading, Loaded, Showing, Destroyed };

    virtual ~AdsUnit();
    AdsUnit(const AdsUnit&) = delete;
    AdsUnit& operator=(const AdsUnit&) = delete;

    AdsEvent<> onLoaded;
    AdsEvent<const std::string&> onFailedToLoad; ///< with the network's message
    AdsEvent<> onOpened;                         ///< a full-screen ad came up, or a banner was clicked
    AdsEvent<> onClosed;                         ///< a full-screen ad went away
    AdsEvent<> onLeftApplication;                ///< the player followed the ad

    AdsFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    State state() const { return state_; }
    bool isLoaded() const { return state_ == State::Loaded; }
    /// The request of the latest load.
    const AdsRequest& lastRequest() const { return request_; }
    /// Loads started so far.
    int loadCount() const { return loads_; }

protected:
    AdsUnit(AdsFormat format, std::string unitId);
    /// Starts a load; the outcome arrives after the network's latency.
    void beginLoad(const AdsRequest& request);
    /// Takes the unit out of the network for good.
    void retire();
    std::string unitId_;
    State state_ = State::Idle;
    AdsNetwork* network_;

private:
    friend class AdsNetwork;
    /// Finishes a load that is due by `now`. Fires at most one notification, as its last act.
    void tick(double now);
    /// A full-screen showing ended; `watchedToEnd` when it ran its full time.
    virtual void finishShow(bool watchedToEnd);
    /// The player followed the ad.
    virtual void click();

    AdsFormat format_;
    AdsRequest request_;
    double due_ = 0;
    std::string failure_; ///< the message the pending load will fail with; empty: it will load
    int loads_ = 0;
};
