#pragma once
#include "platform/ads/AdsUnit.hpp"
#include "platform/ui/UiRect.hpp"

/// Banner sizes: a fixed size in pixels, or the full screen width with a height that
/// suits the screen (adaptive).
struct AdsSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static AdsSize standard() { return {320, 50, false}; }
    static AdsSize fullWidthAdaptive() { return {0, 0, true}; }
    /// Width and height in pixels on a screen of that size. Adaptive: the screen's width
    /// and 8 % of its height, kept within 32…90 pixels.
    Vec2 pixelsOn(int screenWidth, int screenHeight) const;
};

enum class AdsPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A strip ad at an edge of the screen. A loaded banner shows unless hidden.
class AdsBanner : public AdsUnit {
public:
    AdsBanner(std::string unitId, AdsSize size, AdsPosition position)
        : AdsUnit(AdsFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

    void load(const AdsRequest& request) { beginLoad(request); }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    /// Takes the banner away for good; no notification follows.
    void destroy() { retire(); }

    /// Loaded and not hidden: it is on screen.
    bool isShowing() const { return isLoaded() && visible_; }
    bool hidden() const { return !visible_; }
    AdsSize size() const { return size_; }
    AdsPosition position() const { return position_; }
    /// Where it sits on a screen of that size (pixels, y up from the bottom).
    UiRect screenRect(int screenWidth, int screenHeight) const;

private:
    void finishShow(bool) override {}
    void click() override;
    AdsSize size_;
    AdsPosition position_;
    bool visible_ = true;
};
