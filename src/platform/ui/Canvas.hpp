#pragma once
#include "platform/scene/Component.hpp"
#include "platform/ui/UiFrame.hpp"

/// Root of a widget tree drawn over the cameras, covering the whole screen.
/// Canvases draw in ascending `sortingOrder` (ties: creation order); a canvas inside
/// another canvas is an ordinary part of its parent's tree.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    /// Layout size the widgets were designed for; (0, 0) lays out in screen pixels
    /// multiplied by `scaleFactor`.
    Vec2 referenceResolution{0};
    /// With a reference resolution: 0 scales by the width ratio, 1 by the height ratio,
    /// between them a geometric blend.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    void onCreate() override;
    /// Pixels per layout unit on a screen of that size.
    float scaleFor(int screenWidth, int screenHeight) const;
    /// No canvas above it: it is drawn and hit-tested on its own.
    bool isRootCanvas() const;
    /// The full-screen frame of a root canvas (or of a parentless widget, when null).
    static UiFrame rootFrame(const Canvas* canvas, int screenWidth, int screenHeight);
};
