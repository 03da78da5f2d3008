/*
 * Scales a widget and plays sounds in answer to pointer events. onStart must record the resting
 * scale first, because exit, press and release all work from it. onLateFrame covers the case where
 * no exit event arrives.
 */
#include "frontend/hoverbutton.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/events/EventSystem.hpp"

namespace {
constexpr float kHover = 1.05f, kPressed = 0.95f;

void play(const Ref<AudioSource>& sound) {
    if (AudioSource* s = sound.get()) s->play();
}
} // namespace

void hoverbutton::onStart() { resetvector = transform().localScale; }

void hoverbutton::onLateFrame() {
    if (transform().localScale == resetvector) return;
    const EventSystem* events = EventSystem::current();
    // Without an event system the pointer's place is unknown, so the scale is left alone.
    if (events && !events->isPointerOver(gameObject())) transform().localScale = resetvector;
}

bool hoverbutton::handlesPointer(UiEventType type) const {
    // Clicks and drags stay with the widget it sits on.
    return type == UiEventType::PointerEnter || type == UiEventType::PointerExit || type == UiEventType::PointerDown ||
           type == UiEventType::PointerUp;
}

void hoverbutton::onPointerEnter(const PointerEventData&) {
    Vec3& s = transform().localScale;
    s = {s.x * kHover, s.y * kHover, s.z};
}

void hoverbutton::onPointerExit(const PointerEventData&) { transform().localScale = resetvector; }

void hoverbutton::onPointerDown(const PointerEventData&) {
    scaleTo(kPressed);
    play(clickonsound);
}

void hoverbutton::onPointerUp(const PointerEventData&) {
    // A release away from the widget also sets the hover size; onLateFrame then takes it back.
    scaleTo(kHover);
    play(clickoffsound);
}

void hoverbutton::scaleTo(float factor) {
    transform().localScale = {resetvector.x * factor, resetvector.y * factor, resetvector.z};
}
