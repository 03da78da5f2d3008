#pragma once
#include "platform/scene/Component.hpp"
#include "platform/ui/UiFrame.hpp"

class GameObject;

/// Rectangle anchors of a widget, Y up with (0, 0) at the bottom-left of the parent.
///
/// The anchors are fractions of the parent rectangle; the widget's size is the anchor
/// span plus `sizeDelta`, and its pivot sits at `anchoredPosition` from the point the
/// pivot picks between the anchors. A root canvas spans the whole screen. The x and y of
/// the object's local scale scale the widget (and its children) about its pivot; its
/// transform position is not used by the layout. An object without a RectTransform
/// under a canvas fills its parent.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100};

    /// The widget's rectangle relative to its pivot, in layout units, for the current
    /// screen size (UiSystem).
    UiRect rect() const;
    /// The widget's rectangle on a screen of that size, in pixels from the bottom-left.
    UiRect screenRect(int screenWidth, int screenHeight) const;

    /// Anchors at one point of the parent: the pivot lies `position` from it, sized `size`.
    RectTransform& place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Anchors at the parent's corners with margins (left, bottom, right, top) inside it.
    RectTransform& stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    /// Sets the size while keeping the anchors (the anchor span is subtracted).
    void setSize(Vec2 size, int screenWidth, int screenHeight);

    /// The object's frame (layout rectangle and mapping to pixels) on a screen of that size.
    static UiFrame frameOf(const GameObject& object, int screenWidth, int screenHeight);
    /// One layout step: the frame of a child laid out by `rt` (nullptr: fills the parent).
    static UiFrame childFrame(const UiFrame& parent, const RectTransform* rt, Vec2 localScale);
    /// The object's RectTransform, added when it has none.
    static RectTransform& of(GameObject& object);
};
