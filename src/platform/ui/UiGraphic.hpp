#pragma once
#include "platform/scene/Component.hpp"
#include "platform/ui/UiFrame.hpp"

class UiDrawList;
class RectTransform;

/// A drawn widget part (image, label). It is also what the pointer hits: a graphic with
/// `raycastTarget` makes its object a candidate for pointer events.
class UiGraphic : public Component {
public:
    Vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;
    /// Multiplies `color` when drawn; selectables set it for their colour states.
    Vec4 tint{1, 1, 1, 1};

    void onCreate() override;
    RectTransform& rectTransform() const;
    /// Appends this graphic's quads, laid out in `frame`, with the subtree's opacity.
    virtual void draw(UiDrawList& list, const UiFrame& frame, float alpha) const = 0;
    /// Whether a screen point lies on this graphic.
    virtual bool hit(Vec2 screenPoint, const UiFrame& frame) const { return frame.screenRect().contains(screenPoint); }

protected:
    /// `color` × `tint` with the opacity folded into alpha.
    Vec4 finalColor(Vec4 base, float alpha) const;
};
