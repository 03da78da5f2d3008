/*
 * Works out a banner's size and place on screen and reports clicks on it. A click counts only
 * while the banner shows, and it notifies the opened listeners before the left-application ones.
 */
#include "platform/ads/AdsBanner.hpp"
#include <algorithm>
#include <cmath>

Vec2 AdsSize::pixelsOn(int screenWidth, int screenHeight) const {
    if (!fullWidth) return {static_cast<float>(width), static_cast<float>(height)};
    // A screen 720 pixels high gives 57.6, rounded to 58; one of 300 gives 24, raised to 32; one
    // of 1440 gives 115, cut to 90.
    const float h = std::clamp(std::round(static_cast<float>(screenHeight) * 0.08f), 32.0f, 90.0f);
    return {static_cast<float>(screenWidth), h};
}

UiRect AdsBanner::screenRect(int screenWidth, int screenHeight) const {
    const Vec2 s = size_.pixelsOn(screenWidth, screenHeight);
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // The rectangle is anchored at its lower left corner with y up, so a top banner starts its own
    // height below the screen's upper edge.
    const float centreX = (w - s.x) * 0.5f, top = h - s.y;
    switch (position_) {
    case AdsPosition::Top: return {centreX, top, s.x, s.y};
    case AdsPosition::Bottom: return {centreX, 0, s.x, s.y};
    case AdsPosition::TopLeft: return {0, top, s.x, s.y};
    case AdsPosition::TopRight: return {w - s.x, top, s.x, s.y};
    case AdsPosition::BottomLeft: return {0, 0, s.x, s.y};
    case AdsPosition::BottomRight: return {w - s.x, 0, s.x, s.y};
    case AdsPosition::Center: return {centreX, (h - s.y) * 0.5f, s.x, s.y};
    }
    return {centreX, 0, s.x, s.y};
}

void AdsBanner::click() {
    if (!isShowing()) return;
    const auto leaving = onLeftApplication; // an opened listener may destroy the banner
    onOpened.invoke();
    leaving.invoke();
}
