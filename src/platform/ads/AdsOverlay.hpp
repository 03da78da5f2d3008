#pragma once
#include <vector>
#include "platform/core/Object.hpp"

class AdsNetwork;
class GameObject;
class Text;

/// Draws what the ad network has on screen as UI: a full-screen "Advertisement" page
/// with its countdown while an interstitial or rewarded video is up, and a strip for
/// each visible banner. The widgets live under one canvas above every other, on an
/// object that survives scene loads; it is made the first time an ad shows.
class AdsOverlay {
public:
    static constexpr int kSortingOrder = 32000;

    /// Brings the widgets in line with the network's state.
    void update(const AdsNetwork& network);

private:
    GameObject& root();
    void makeFullScreen(GameObject& parent);
    GameObject& makeBanner(GameObject& parent);
    Ref<GameObject> root_;
    Ref<GameObject> bannerGroup_; ///< before the page, so the page covers the strips
    Ref<GameObject> fullScreen_;
    Ref<Text> countdown_;
    std::vector<Ref<GameObject>> banners_;
};
