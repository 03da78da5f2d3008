#pragma once
#include "platform/ads/AdsUnit.hpp"

/// A full-screen ad between levels. Each load gives one showing; after it closes, load
/// again for the next.
class AdsInterstitial : public AdsUnit {
public:
    explicit AdsInterstitial(std::string unitId) : AdsUnit(AdsFormat::Interstitial, std::move(unitId)) {}

    void load(const AdsRequest& request) { beginLoad(request); }
    /// Puts a loaded ad on screen (opened now, closed when it goes); nothing otherwise.
    void show();
    /// Takes the ad away for good; no notification follows.
    void destroy() { retire(); }
};
