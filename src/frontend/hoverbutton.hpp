#pragma once
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/events/PointerHandler.hpp"

class AudioSource;

/// Pointer feedback of a widget: it grows a little while the pointer is over it, shrinks
/// while pressed, and sounds on press and on release.
class hoverbutton : public Component, public PointerHandler {
public:
    Ref<AudioSource> clickonsound;  ///< played on press (optional)
    Ref<AudioSource> clickoffsound; ///< played on release (optional)
    Vec3 resetvector{1};            ///< resting scale, taken when first active

    void onStart() override;
    /// Puts back the resting size when the pointer is no longer over the widget but never
    /// said so: a page hidden under the pointer hears no exit.
    void onLateFrame() override;

    bool handlesPointer(UiEventType type) const override;
    void onPointerEnter(const PointerEventData&) override;
    void onPointerExit(const PointerEventData&) override;
    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override;

private:
    /// The resting scale with x and y multiplied by `factor`.
    void scaleTo(float factor);
};
