/*
 * Polls each frame: `first` is selected only while it is active itself and the focused object is
 * missing or hidden.
 */
#include "frontend/PageFocus.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Selectable.hpp"

void PageFocus::onFrame() {
    EventSystem* events = EventSystem::current();
    if (!events || !first || !first->gameObject().activeInHierarchy()) return;
    const GameObject* focused = events->currentSelectedGameObject();
    if (!focused || !focused->activeInHierarchy()) first->select();
}
