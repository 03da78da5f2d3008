/*
 * Mirrors the ad network's state into a small set of widgets that are kept between frames.
 * update() drives everything: it reads the unit showing and the visible banners, gets the widget
 * tree from root(), then sets which widgets are active, their text and their rectangles. The
 * widgets are held through Ref handles and tested before use, because they are scene objects that
 * can go away independently of the overlay.
 */
#include "platform/ads/AdsOverlay.hpp"
#include <cmath>
#include <string>
#include "platform/ads/AdsBanner.hpp"
#include "platform/ads/AdsNetwork.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
Text& label(GameObject& parent, const char* name, const std::string& text, float size) {
    GameObject& o = parent.scene().create(name, &parent.transform);
    RectTransform::of(o).stretch();
    Text& t = *o.add<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}
} // namespace

// Builds the tree on first use and again when the old root is gone or marked destroyed.
GameObject& AdsOverlay::root() {
    if (GameObject* r = root_.get(); r && !r->isDestroyed()) return *r;
    GameObject& r = Engine::current().scene().create("AdsOverlay");
    r.persistent = true;
    r.add<Canvas>()->sortingOrder = kSortingOrder;
    root_ = &r;
    GameObject& group = r.scene().create("AdsBanners", &r.transform);
    RectTransform::of(group).stretch();
    bannerGroup_ = &group;
    // The listed strips were made under the previous group, so the list starts empty and update()
    // makes new ones under this group.
    banners_.clear();
    makeFullScreen(r);
    return r;
}

void AdsOverlay::makeFullScreen(GameObject& parent) {
    GameObject& page = parent.scene().create("AdsFullScreen", &parent.transform);
    RectTransform::of(page).stretch();
    page.add<Image>()->color = {0.08f, 0.08f, 0.11f, 1.0f}; // opaque: it takes the pointer from the game
    label(page, "Title", "Advertisement", 56);
    Text& hint = label(page, "Countdown", "", 22);
    RectTransform::of(hint.gameObject()).place({0.5f, 0.0f}, {0, 60}, {900, 40});
    page.setActive(false);
    fullScreen_ = &page;
    countdown_ = &hint;
}

GameObject& AdsOverlay::makeBanner(GameObject& parent) {
    GameObject& strip = parent.scene().create("AdsBanner", &parent.transform);
    RectTransform& rt = RectTransform::of(strip);
    // With anchors and pivot in the parent's corner, anchoredPosition is the strip's own corner,
    // so update() can assign the rectangle's min() unchanged.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    strip.add<Image>()->color = {0.96f, 0.82f, 0.22f, 1.0f};
    label(strip, "Title", "Advertisement", 20).color = {0.1f, 0.1f, 0.1f, 1.0f};
    return strip;
}

void AdsOverlay::update(const AdsNetwork& network) {
    const AdsUnit* up = network.showing();
    const auto banners = network.visibleBanners();
    if (!up && banners.empty() && !root_) return; // nothing has ever shown: make nothing

    GameObject& r = root();
    // Once built, the tree stays and is switched off as a whole while no ad is visible.
    r.setActive(up || !banners.empty());

    if (GameObject* page = fullScreen_.get()) page->setActive(up != nullptr);
    // Rounding up makes 2.1 seconds left read as 3, so 0 appears only when no time is left.
    if (Text* hint = countdown_.get(); hint && up)
        hint->text = "Closes in " + std::to_string(static_cast<int>(std::ceil(network.showSecondsLeft()))) +
                     " s  (Esc to close)";

    GameObject* group = bannerGroup_.get();
    if (!group) return;
    const ScreenSize screen = UiSystem::screenSize();
    while (banners_.size() < banners.size()) banners_.push_back(&makeBanner(*group));
    // Strips are reused by position: with three strips and one visible banner, strip 0 is placed
    // while strips 1 and 2 are switched off and kept for later.
    for (std::size_t i = 0; i < banners_.size(); ++i) {
        GameObject* strip = banners_[i].get();
        if (!strip) continue;
        strip->setActive(i < banners.size());
        if (i >= banners.size()) continue;
        const UiRect at = banners[i]->screenRect(screen.width, screen.height);
        RectTransform& rt = RectTransform::of(*strip);
        rt.anchoredPosition = at.min();
        rt.sizeDelta = at.size();
        if (Transform* t = strip->transform.find("Title")) t->gameObject().get<Text>()->fontSize = at.height * 0.45f;
    }
}
